#pragma once

#include <QRect>

class QWidget;

// Places and sizes of the windows are designed in twips, 15 to a pixel.
inline constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

struct Twips {
    int left, top, width, height;
    QRect rect() const { return {px(left), px(top), px(width), px(height)}; }
};

// Puts w at its designed place.
void place(QWidget* w, const Twips& t);

// Gives w its object name and its designed place; returns w.
template <class W> W* placed(W* w, const char* name, const Twips& t) {
    w->setObjectName(QString::fromLatin1(name));
    place(w, t);
    return w;
}

// A window of fixed client size with a tool-window border: no minimise or maximise box, not in
// the task bar.
void makeFixedToolWindow(QWidget* w, int widthTwips, int heightTwips);
