#pragma once

#include <QEvent>
#include <QObject>
#include <QRgb>
#include <QWidget>

#include <functional>
#include <string>

class PictureBox;

// Counts the paint events that reach a widget from its construction on.
struct PaintCounter : QObject {
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

// The colour of index in the built-in palette.
QRgb builtInColour(int index);

// Grabs box as it paints and compares its inner area, pixel for pixel, with expected(x, y) for
// the picture's pixel (x, y). Each picture pixel is to cover a whole square of device pixels.
// "" when all match, else the first difference.
std::string pictureMismatch(PictureBox& box, const std::function<QRgb(int, int)>& expected);

// As pictureMismatch, for a picture of one colour.
std::string pictureMismatch(PictureBox& box, QRgb colour);
