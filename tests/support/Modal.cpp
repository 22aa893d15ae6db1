/*
 * Lets a test deal with a modal window while the call that opened it is still blocked in the
 * window's own event loop. Timers set beforehand fire inside that loop and find the active modal
 * window, so a wait has to be set up before the window is triggered. NoModal uses the same means
 * to report and close windows that should not come.
 */
#include "support/Modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kPatienceMs = 5000;

struct Wait {
    std::function<bool(QWidget*)> accept;
    std::function<void(QWidget*)> act;
    QElapsedTimer clock;
};

// Each shot queues the next one, and the copy of wait in the lambda keeps the state alive after
// whenModalMatching has returned.
void poll(std::shared_ptr<Wait> wait) {
    QTimer::singleShot(10, qApp, [wait] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible() && wait->accept(w)) {
            // Once more round the loop, behind whatever the window queued when it showed.
            QTimer::singleShot(0, w, [wait, w] { wait->act(w); });
            return;
        }
        if (wait->clock.elapsed() > kPatienceMs) {
            ADD_FAILURE() << "the expected modal window did not come";
            if (w)
                w->close();
            return;
        }
        poll(wait);
    });
}

} // namespace

void whenModalMatching(std::function<bool(QWidget*)> accept, std::function<void(QWidget*)> act) {
    auto wait = std::make_shared<Wait>();
    wait->accept = std::move(accept);
    wait->act = std::move(act);
    wait->clock.start();
    poll(wait);
}

void whenModal(std::function<void(QWidget*)> act) {
    whenModalMatching([](QWidget*) { return true; }, std::move(act));
}

void onModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& act) {
    bool ran = false;
    whenModal([&](QWidget* w) {
        ran = true;
        act(w);
    });
    trigger();
    EXPECT_TRUE(ran);
}

bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < kPatienceMs)
        QTest::qWait(10);
    // Asked once more, so that a condition met during the last wait still counts.
    return done();
}

struct NoModal::Guard : QObject {};

NoModal::NoModal() : guard_(new Guard) {
    auto* timer = new QTimer(guard_);
    QObject::connect(timer, &QTimer::timeout, guard_, [] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unexpected modal window " << w->objectName().toStdString();
            w->close();
        }
    });
    // With an interval of 0 the timer fires on each round of the event loop, a modal window's loop
    // included.
    timer->start(0);
}

NoModal::~NoModal() {
    // Deletes the timer too, as a child of the guard, which ends the watch.
    delete guard_;
}
