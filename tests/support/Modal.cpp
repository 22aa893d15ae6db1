#include "Modal.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void waitForModal(std::function<void(QWidget*)> act, int rounds) {
    QTimer::singleShot(0, qApp, [act = std::move(act), rounds]() mutable {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) {
            if (rounds > 0)
                waitForModal(std::move(act), rounds - 1);
            else
                ADD_FAILURE() << "no modal window opened";
            return;
        }
        // Once more round the loop, behind whatever the window queued when it showed.
        QTimer::singleShot(0, w, [act = std::move(act), w] { act(w); });
    });
}

} // namespace

void whenModal(std::function<void(QWidget*)> act) {
    waitForModal(std::move(act), 100);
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
    timer->start(0);
}

NoModal::~NoModal() {
    delete guard_;
}
