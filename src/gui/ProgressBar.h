#pragma once

#include "core/Progress.h"
#include "gui/ImageBox.h"
#include "pix/Palette.h"

#include <QPointer>
#include <QString>

// A percentage bar drawn in a picture box: a bar from the left edge, Value / Max of the box's
// width, under the percentage centred in the box's font. The bar is drawn with the not-xor pen,
// so text under it shows inverted (white, on a white box). Every setting of Value clears and
// redraws the box and shows it at once. The box is not owned.
class clsProgressBar final : public Progress {
public:
    static constexpr RgbColor kDefaultForeColor = 16711680; // pure blue
    static constexpr int kDefaultMax = 100;

    // A new bar in box: Target, ForeColor (the default), Max and Value 0, set in this order.
    void setUp(ImageBox* box, int max);

    ImageBox* Target() const { return target_; }
    // Clears the box and draws nothing else. Set before any other property.
    void setTarget(ImageBox* box);

    int Value() const override { return value_; }
    // Clamps value to 0..Max, stores it and redraws the box.
    void setValue(int value) override;

    // The value that means 100 %, also the box's width in units of Value. No redraw.
    int Max() const { return max_; }
    void setMax(int max) { max_ = max; }

    // The colour of the text and of the bar; also the box's fore colour. No redraw.
    RgbColor ForeColor() const { return foreColor_; }
    void setForeColor(RgbColor color);

private:
    QPointer<ImageBox> target_;
    int value_ = 0;
    RgbColor foreColor_ = kDefaultForeColor;
    int max_ = kDefaultMax;
};

// value / max in per cent, rounded to the nearest whole number with an exact half going to the
// even neighbour, as "##0%": "0%", "7%", "100%". "0%" when max is not positive.
QString percentText(int value, int max);

// The bar's width in pixels for value of max across width pixels, rounded to the nearest.
int barPixels(int value, int max, int width);
