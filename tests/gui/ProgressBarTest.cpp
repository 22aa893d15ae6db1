/*
 * Checks a progress bar that draws its percentage as text and inverts it where the bar lies over
 * it. The percentage and the clamping are tested without a widget; the other tests put a
 * clsProgressBar on an ImageBox in a shown window and look at pixels or count paints. Setting the
 * value draws into the box's image and repaints at once, while setting the maximum or the fore
 * colour leaves the image as it is. For the main drawing test the expected picture is built
 * separately, from the text alone and the not-xor rule.
 */
#include "gui/ProgressBar.h"

#include "pix/PixFile.h"
#include "support/Pictures.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The converter's bar: 2295 x 255 twips.
constexpr QRect kBarRect(0, 0, 153, 17);

struct ProgressBarTest : ::testing::Test {
    ProgressBarTest() {
        box = new ImageBox(&window);
        box->setGeometry(kBarRect);
        window.resize(200, 40);
        window.show();
        // Before the window is exposed its paints can be missing or late, which would upset the
        // tests that count them.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The box's inner area as it paints.
    QImage grabbed() const {
        // RGB32 pixels read back with alpha 0xFF, so they compare directly with qRgb values. The
        // copy cuts off the frame, because bar and text are laid out in the inner area.
        const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shot.copy(box->contentsRect());
    }

    // The bar set up as its owners do.
    void setUp(clsProgressBar& bar, int max = kPixPixels) const {
        // setTarget clears the box and setValue clamps to the maximum, so target, colour and
        // maximum come first. setValue(0) then draws "0%" without a bar.
        bar.setTarget(box);
        bar.setForeColor(clsProgressBar::kDefaultForeColor);
        bar.setMax(max);
        bar.setValue(0);
    }

    QWidget window;
    ImageBox* box = nullptr;
};

TEST(PercentText, RoundsToTheNearestAndAnExactHalfToEven) {
    // Exact halves show the rounding: 1 of 200 is 0.5 and gives 0%, 3 is 1.5 and gives 2%, 5 is
    // 2.5 and also gives 2%. Near the top, 22826 of 22940 is 99.503 and gives 100%, 22825 is
    // 99.499 and gives 99%. The largest int times 100 overflows an int, and a maximum of 0 must
    // give 0% without a division.
    const struct {
        int value, max;
        const char* text;
    } cases[] = {
        {0, 100, "0%"},        {7, 100, "7%"},
        {100, 100, "100%"},    {148, 22940, "1%"},
        {11470, 22940, "50%"}, {22940, 22940, "100%"},
        {1, 200, "0%"},        {3, 200, "2%"},
        {5, 200, "2%"},        {7, 200, "4%"},
        {199, 200, "100%"},    {22826, 22940, "100%"},
        {22825, 22940, "99%"}, {2147483647, 2147483647, "100%"},
        {5, 0, "0%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentText(c.value, c.max), QString::fromLatin1(c.text))
            << c.value << " of " << c.max;
}

TEST(ProgressBar, StartsWithItsDefaultsAndClampsWithoutABox) {
    clsProgressBar bar;
    EXPECT_EQ(bar.Target(), nullptr);
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(bar.Max(), 100);
    // Red is in the low byte of this number: 16711680 is 0xFF0000, pure blue.
    EXPECT_EQ(bar.ForeColor(), 16711680);

    const struct {
        int max, set, stored;
    } cases[] = {
        {100, -5, 0},
        {100, 40, 40},
        {100, 101, 100},
        {22940, 23236, 22940},
        {22940, 148, 148},
        {22940, -2147483647 - 1, 0},
        {22940, 2147483647, 22940},
    };
    for (const auto& c : cases) {
        // The maximum goes first because setValue clamps to it: under 22940 the value 23236 is
        // stored as 22940. The smallest int is written as -2147483647 - 1 in the table, since
        // 2147483648 does not fit in an int.
        bar.setMax(c.max);
        bar.setValue(c.set);
        EXPECT_EQ(bar.Value(), c.stored) << c.set << " of " << c.max;
    }
}

// Each colour bit of the not-xor pen's result: the inverse of pen XOR screen.
QRgb notXor(QRgb pen, QRgb screen) {
    // A blue pen 0000FF on white FFFFFF gives FFFF00 by xor and 0000FF inverted, so the bar is
    // blue. On blue text the xor is 0 and the result is white. The alpha is set to 0xFF to match
    // opaque pixels.
    return ~(pen ^ screen) | 0xFF000000u;
}

// The text of the bar centred on a box of colour back, as the box's font draws it, without a
// bar.
QImage textAlone(const ImageBox& box, const QString& text, QColor back, QColor fore) {
    QImage image(box.contentsRect().size(), QImage::Format_RGB32);
    // A font size in points becomes pixels through the resolution of the device. The image takes
    // over the box's resolution, 3780 dots per metre at 96 dpi, or the text could differ in size
    // from the box's.
    image.setDotsPerMeterX(qRound(box.logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(box.logicalDpiY() / 0.0254));
    image.fill(back);
    QFont font = box.font();
    // Without smoothing a text pixel has exactly the fore colour, which the caller relies on when
    // it counts them.
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics m(font, &image);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(fore);
    // drawText takes the baseline, so the ascent is added to the top of the centred line.
    p.drawText(QPoint((image.width() - m.horizontalAdvance(text)) / 2,
                      (image.height() - m.height()) / 2 + m.ascent()),
               text);
    return image;
}

TEST_F(ProgressBarTest, TextUnderTheBarShowsInverted) {
    const QRgb blue = qRgb(0, 0, 255);
    // On white the not-xor bar has the fore colour itself, just as a plain fill would. On the grey
    // it must be (63, 63, 192), which tells the two apart.
    for (const QColor back : {QColor(Qt::white), QColor(192, 192, 192)}) {
        box->setBackColor(back);
        clsProgressBar bar;
        setUp(bar);
        const struct {
            int value;
            const char* text;
        } cases[] = {{0, "0%"}, {11470, "50%"}, {22940, "100%"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << back.name().toStdString() << " " << c.text);
            bar.setValue(c.value);
            const QImage shot = grabbed();
            const QImage text = textAlone(*box, QString::fromLatin1(c.text), back, blue);
            ASSERT_EQ(shot.size(), text.size());
            // From here on bar is a width in pixels and hides the clsProgressBar of that name, so
            // the value is set before this line.
            const int bar = barPixels(c.value, kPixPixels, shot.width());
            // 75 is half of the inner width, which is smaller than the box's 153.
            EXPECT_EQ(bar, c.value == 0 ? 0 : c.value == kPixPixels ? shot.width() : 75);
            int inverted = 0, plain = 0;
            std::string first;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    const QRgb under = text.pixel(x, y);
                    const QRgb want = x < bar ? notXor(blue, under) : under;
                    if (under == blue)
                        ++(x < bar ? inverted : plain);
                    // Keeps the first wrong pixel only, so that a failure reports one position and
                    // not thousands.
                    if (shot.pixel(x, y) != want && first.empty()) {
                        std::ostringstream s;
                        s << "(" << x << ", " << y << ") is " << std::hex << shot.pixel(x, y)
                          << ", not " << want;
                        first = s.str();
                    }
                }
            }
            EXPECT_EQ(first, "");
            // The text is there, and lies under the bar as far as the bar reaches.
            EXPECT_GT(inverted + plain, 20);
            // The centred "50%" straddles the end of the bar, so both counts are above zero there.
            // At 0% nothing may be inverted, at 100% nothing may be left plain.
            EXPECT_EQ(inverted > 0, c.value > 0);
            EXPECT_EQ(plain > 0, c.value < kPixPixels);
        }
    }
}

TEST_F(ProgressBarTest, OnWhiteTheBarIsTheForeColourAndItsTextWhite) {
    clsProgressBar bar;
    setUp(bar);
    bar.setValue(kPixPixels);
    const QImage shot = grabbed();
    int white = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            // Not-xor with blue turns white into blue and blue text into white; a third colour
            // would mean smoothed text or another way of drawing.
            ASSERT_TRUE(p == qRgb(0, 0, 255) || p == qRgb(255, 255, 255)) << x << ", " << y;
            white += p == qRgb(255, 255, 255);
        }
    EXPECT_GT(white, 20); // "100%", inverted
    // The full bar reaches both opposite corners of the inner area, with no margin left.
    EXPECT_EQ(shot.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(shot.pixel(shot.width() - 1, shot.height() - 1), qRgb(0, 0, 255));
}

TEST_F(ProgressBarTest, EveryValueRepaintsAtOnceAndOnlyValueRedraws) {
    clsProgressBar bar;
    setUp(bar);
    PaintCounter counter(box);
    const QImage atZero = box->image();
    // 148 and 296 both read 1%, 444 reads 2%: the repaint is due even when the text stays the
    // same.
    for (int v = 148; v <= 3 * 148; v += 148) {
        const int before = counter.paints;
        bar.setValue(v); // no event loop in between, as in a long operation
        // An update that was merely scheduled would leave the count unchanged here, because no
        // events are processed.
        EXPECT_EQ(counter.paints, before + 1);
    }
    const QImage drawn = box->image();
    EXPECT_NE(drawn, atZero);

    // The image must stay equal to drawn through both calls, although the new fore colour does
    // reach the box.
    bar.setMax(100);
    bar.setForeColor(0x0000FF); // red
    EXPECT_EQ(box->image(), drawn);
    EXPECT_EQ(box->foreColor(), QColor(255, 0, 0));

    bar.setTarget(box); // clears the box and draws nothing else
    const QImage cleared = box->image();
    for (int y = 0; y < cleared.height(); ++y)
        for (int x = 0; x < cleared.width(); ++x)
            ASSERT_EQ(cleared.pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
}

TEST_F(ProgressBarTest, TheDrawingSurvivesRepaints) {
    clsProgressBar bar;
    setUp(bar);
    bar.setValue(11470);
    const QImage first = grabbed();
    // Hiding and showing makes the box paint again with no setValue to redraw it, so the drawing
    // has to be kept by the box.
    window.hide();
    window.show();
    box->update();
    EXPECT_EQ(grabbed(), first);
}

} // namespace
