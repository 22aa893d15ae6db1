#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// Where a window is put when it opens, before it is moved into the screen.
struct Placement {
    enum Kind {
        OverOpener, // centred over the window that opened it; on the screen when there is none
        AtTwips,    // at a place in twips from the top left of the screen
        Beside,     // beside another window: on its right where the screen has room, else its left
    };
    Kind kind = OverOpener;
    QPoint twips;             // AtTwips
    QWidget* other = nullptr; // Beside

    static Placement at(int leftTwips, int topTwips) { return {AtTwips, {leftTwips, topTwips}}; }
    static Placement beside(QWidget* w) { return {Beside, {}, w}; }
};

// Every window of the program comes on screen through this. Each time w shows, it is put where
// placement says and then moved, if need be, to lie within the available area of the screen it
// opens on; then it is activated and takes the keyboard. When it hides while it has the keyboard,
// the keyboard goes back to opener (by default the window of w's parent), if that is still shown.
// Enter on a focused button of w presses that button.
void manageWindow(QWidget* w, Placement placement = {}, QWidget* opener = nullptr);

// The widest border or title bar that a window frame is taken to have, in pixels.
inline constexpr int kMostFrameMargin = 96;

// frame, the frame of a window around its client area, when it can be right; otherwise client.
// Until the window manager has framed a window and sized the frame, the window system may report
// for it the margins of whatever encloses it (the whole screen, or a frame still one pixel
// wide), and keep them: placing by those put a dialog centred on its opener's top left corner.
QRect trustedFrame(const QRect& frame, const QRect& client);

// The top left at which a frame of size lies within room as near to wanted as it can; a frame
// larger than room keeps its top left corner inside.
QPoint keptWithin(const QRect& room, QPoint wanted, QSize size);

// Makes Tab visit the controls in this order.
void setFocusOrder(const std::vector<QWidget*>& controls);
