#include "Modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr int kPatienceMs = 5000;

void poll(std::shared_ptr<std::function<bool(QWidget*)>> act,
          std::shared_ptr<QElapsedTimer> clock) {
    QTimer::singleShot(10, [act, clock] {
        if (QWidget* w = QApplication::activeModalWidget(); w && (*act)(w))
            return;
        if (clock->elapsed() > kPatienceMs) {
            ADD_FAILURE() << "the expected modal window did not come";
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        poll(act, clock);
    });
}

} // namespace

void whenModal(std::function<bool(QWidget*)> act) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    poll(std::make_shared<std::function<bool(QWidget*)>>(std::move(act)), clock);
}

bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < kPatienceMs)
        QTest::qWait(10);
    return done();
}
