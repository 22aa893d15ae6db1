#include "gui/Windows.h"

#include "gui/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The frame of w as the window system tells it, when it can be right.
QRect frameOf(const QWidget* w) {
    return trustedFrame(w->frameGeometry(), w->geometry());
}

// The frame's size once shown; before that, the window with the margins of the opener's frame,
// which the window system gives every window alike.
QSize frameSize(const QWidget* w, const QWidget* opener) {
    if (w->testAttribute(Qt::WA_WState_Visible) || !opener || !opener->isVisible())
        return frameOf(w).size();
    return w->size() + frameOf(opener).size() - opener->size();
}

// A disabled window never keeps the keyboard: a window manager that gives it back to one (Openbox
// passes over tool windows when a dialog closes, and picks the main window behind the composer)
// is answered by handing it on to the window open over it. Once the window system has settled,
// so that the request comes after its own choice.
void passOverDisabled() {
    QWidget* active = QApplication::activeWindow();
    if (!active || active->isEnabled())
        return;
    const QWindow* handle = active->windowHandle();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == active || !w->isVisible() || !w->isEnabled())
            continue;
        const QWindow* h = w->windowHandle();
        const bool over = (h && handle && h->transientParent() == handle) ||
                          (w->parentWidget() && w->parentWidget()->window() == active);
        if (over) {
            w->activateWindow();
            return;
        }
    }
}

void watchDisabledWindows() {
    static bool watching = false;
    if (watching)
        return;
    watching = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [] {
        QMetaObject::invokeMethod(qApp, passOverDisabled, Qt::QueuedConnection);
    });
}

// Enter presses the focused button, in every window as in a dialog, and never another one (a
// dialog's default button answers Enter only where no button has the focus).
class EnterPresses : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

void pressOnEnter(QWidget* window) {
    static auto* filter = new EnterPresses(qApp);
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        b->removeEventFilter(filter); // once, however often the window shows
        b->installEventFilter(filter);
    }
}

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
            if (!event->spontaneous()) {
                pressOnEnter(window_);
                place();
                // Once the window system shows it.
                QMetaObject::invokeMethod(
                    window_,
                    [w = window_] {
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
            const QRect over =
                from && from->isVisible() ? frameOf(from) : screen->availableGeometry();
            wanted = over.center() - QPoint(size.width() / 2, size.height() / 2);
            break;
        }
        case Placement::AtTwips:
            wanted = screen->geometry().topLeft() +
                     QPoint(px(placement_.twips.x()), px(placement_.twips.y()));
            break;
        case Placement::Beside: {
            const QRect other =
                placement_.other ? frameOf(placement_.other) : screen->availableGeometry();
            const QRect room = screen->availableGeometry();
            wanted = {other.right() + 1 + size.width() <= room.right() + 1
                          ? other.right() + 1
                          : other.left() - size.width(),
                      other.top()};
            break;
        }
        }
        // The screen the window opens on is the one under its middle.
        if (QScreen* under =
                QGuiApplication::screenAt(wanted + QPoint(size.width() / 2, size.height() / 2)))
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
    watchDisabledWindows();
    new WindowKeeper(w, placement, opener);
}

QRect trustedFrame(const QRect& frame, const QRect& client) {
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    for (int m : {margins.left(), margins.top(), margins.right(), margins.bottom()})
        if (m < 0 || m > kMostFrameMargin)
            return client;
    return frame;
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
