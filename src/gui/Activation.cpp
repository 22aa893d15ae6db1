/*
 * Runs a callback once, on a widget's first show event that the window system did not send,
 * through an event filter that then removes itself.
 */
#include "gui/Activation.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace {

class FirstShow : public QObject {
public:
    FirstShow(QWidget* w, std::function<void()> act) : QObject(w), act_(std::move(act)) {
        w->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            watched->removeEventFilter(this);
            // Queued on the widget, so the call is dropped if the widget is destroyed first.
            QMetaObject::invokeMethod(watched, std::move(act_), Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> act_;
};

} // namespace

void onFirstShow(QWidget* w, std::function<void()> act) {
    new FirstShow(w, std::move(act));
}
