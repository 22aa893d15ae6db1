#include "Modal.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void poll(std::function<void(QWidget*)> act, QWidget* before, int triesLeft) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != before && modal->isVisible()) {
        act(modal);
        return;
    }
    if (triesLeft == 0) {
        ADD_FAILURE() << "no modal window was shown";
        return;
    }
    QTimer::singleShot(
        10, [act = std::move(act), before, triesLeft] { poll(act, before, triesLeft - 1); });
}

} // namespace

void whenModal(std::function<void(QWidget*)> act) {
    QWidget* before = QApplication::activeModalWidget();
    QTimer::singleShot(0, [act = std::move(act), before] { poll(act, before, 500); });
}
