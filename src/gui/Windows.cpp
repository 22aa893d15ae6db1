/*
 * Places a window each time the program shows it, brings it to the front, and passes the keyboard
 * back when it hides. manageWindow attaches a WindowKeeper, an event filter that works out the
 * wanted place on Show, picks the screen under it and clamps the result with keptWithin. On Hide
 * the same filter activates the opener. setFocusOrder is independent of this and chains the tab
 * order.
 */
#include "gui/Windows.h"

#include "gui/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The frame's size once shown; before that, the window with the margins of the opener's frame,
// which the window system gives every window alike.
QSize frameSize(const QWidget* w, const QWidget* opener) {
    if (w->testAttribute(Qt::WA_WState_Visible) || !opener || !opener->isVisible())
        return w->frameGeometry().size();
    // An opener of 400 by 300 with a frame of 416 by 339 adds 16 by 39, so a window of 291 by 368
    // counts as 307 by 407.
    return w->size() + opener->frameGeometry().size() - opener->size();
}

// Watches one window and is its child, so it lives exactly as long as that window needs it and
// nobody else has to delete it.
class WindowKeeper : public QObject {
public:
    WindowKeeper(QWidget* w, Placement placement, QWidget* opener)
        : QObject(w), window_(w), placement_(placement), opener_(opener) {
        w->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Spontaneous events come from the window system, for instance when a minimised window
            // is restored; the window then stays where the user left it.
            if (!event->spontaneous()) {
                place();
                // Once the window system shows it.
                QMetaObject::invokeMethod(
                    window_,
                    [w = window_] {
                        // The call is queued, so the window may have been hidden again by now.
                        // With window_ as its context, Qt drops the call if the window is
                        // destroyed first.
                        if (!w->isVisible())
                            return;
                        w->raise();
                        w->activateWindow();
                    },
                    Qt::QueuedConnection);
            }
            break;
        case QEvent::Hide:
            // Unless another window of the program has taken the keyboard meanwhile; hiding
            // takes it from the window before the hide event comes.
            if (!event->spontaneous()) {
                const QWidget* active = QApplication::activeWindow();
                if (QWidget* back = opener();
                    back && back->isVisible() && (!active || active == window_))
                    back->activateWindow();
            }
            break;
        default:
            break;
        }
        // The filter only observes: the window still gets the event.
        return false;
    }

private:
    QWidget* opener() const {
        // Any widget may be given as opener; its top-level window is the one that counts.
        if (opener_)
            return opener_->window();
        QWidget* parent = window_->parentWidget();
        return parent ? parent->window() : nullptr;
    }

    void place() {
        QWidget* from = opener();
        const QSize size = frameSize(window_, from);
        QScreen* screen = from ? from->screen() : QGuiApplication::primaryScreen();
        QPoint wanted;
        switch (placement_.kind) {
        case Placement::OverOpener: {
            const QRect over = from && from->isVisible() ? from->frameGeometry()
                                                         : screen->availableGeometry();
            wanted = over.center() - QPoint(size.width() / 2, size.height() / 2);
            break;
        }
        case Placement::AtTwips:
            wanted = screen->geometry().topLeft() +
                     QPoint(px(placement_.twips.x()), px(placement_.twips.y()));
            break;
        case Placement::Beside: {
            const QRect other = placement_.other ? placement_.other->frameGeometry()
                                                 : screen->availableGeometry();
            const QRect room = screen->availableGeometry();
            // QRect::right() is left + width - 1, hence the + 1. Beside a window at 100 that is
            // 300 wide, a window of 200 goes to 400 if the screen reaches 600, otherwise to 100 -
            // 200 = -100, which keptWithin then moves inside.
            wanted = {other.right() + 1 + size.width() <= room.right() + 1
                          ? other.right() + 1
                          : other.left() - size.width(),
                      other.top()};
            break;
        }
        }
        // The screen the window opens on is the one under its middle.
        if (QScreen* under = QGuiApplication::screenAt(wanted + QPoint(size.width() / 2,
                                                                        size.height() / 2)))
            screen = under;
        window_->move(keptWithin(screen->availableGeometry(), wanted, size));
    }

    QWidget* window_;
    Placement placement_;
    // Becomes null when the opener is destroyed first; opener() then falls back to the parent's
    // window.
    QPointer<QWidget> opener_;
};

} // namespace

void manageWindow(QWidget* w, Placement placement, QWidget* opener) {
    new WindowKeeper(w, placement, opener);
}

QPoint keptWithin(const QRect& room, QPoint wanted, QSize size) {
    // The outer max lets the left edge win: in a room from 0 to 1919, a width of 2000 gives 1920 -
    // 2000 = -80, which becomes 0.
    const int x = std::max(room.left(), std::min(wanted.x(), room.right() + 1 - size.width()));
    const int y = std::max(room.top(), std::min(wanted.y(), room.bottom() + 1 - size.height()));
    return {x, y};
}

void setFocusOrder(const std::vector<QWidget*>& controls) {
    // setTabOrder links two widgets at a time, so the pairs must be set from first to last.
    QWidget* previous = nullptr;
    for (QWidget* c : controls) {
        if (previous)
            QWidget::setTabOrder(previous, c);
        previous = c;
    }
}
