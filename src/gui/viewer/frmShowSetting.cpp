/*
 * Shows the picture files now in the panel folder, one box for each page slot. The constructor
 * makes blank pictures and hands each to its box; the files are read at the first showing, when
 * drawPictures() fills the pictures. Picture, box and place share one index, the slot's value.
 */
#include "gui/viewer/frmShowSetting.h"

#include "core/Platform.h"
#include "core/Text.h"
#include "gui/Activation.h"
#include "gui/Captions.h"
#include "gui/TalmoApp.h"
#include "gui/Twips.h"
#include "gui/Windows.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr Text2 kCaption{u"現在の設定", u"Show Setting"};

// Turned into twips because placed() takes twips; the box's own size is in pixels.
constexpr int kBoxWidth = PictureBox::kOuterWidth * kTwipsPerPixel;   // 2280
constexpr int kBoxHeight = PictureBox::kOuterHeight * kTwipsPerPixel; // 2385

// Where each slot's label and box stand: the label's left and top; the box sits 240 below.
struct SlotPlace {
    const char* label;
    const char* box;
    int left, top;
};

// Looked up by the slot's value, so the rows must keep the order of PageSlot.
constexpr std::array<SlotPlace, kPageSlots.size()> kPlaces{{
    {"lblSID", "picSID", 120, 120},
    {"lblSTAR", "picSTAR", 2520, 120},
    {"lblILS", "picILS", 4920, 120},
    {"lblFMS1", "picFMS1", 120, 2880},
    {"lblFMS2", "picFMS2", 2520, 2880},
}};

// Each picture needs the palette when it is made, so they are written out; a further slot needs an
// entry here and in kPlaces.
std::array<MemoryPicture, kPageSlots.size()> blankPictures(const Palette& palette) {
    return {MemoryPicture(palette), MemoryPicture(palette), MemoryPicture(palette),
            MemoryPicture(palette), MemoryPicture(palette)};
}

} // namespace

frmShowSetting::frmShowSetting(const TalmoApp& app, QWidget* parent)
    : QDialog(parent), app_(app), pictures_(blankPictures(app.palette().palette)) {
    setObjectName(QStringLiteral("frmShowSetting"));
    makeFixedToolWindow(this, 7320, 5670);
    manageWindow(this);
    const bool en = app.english();
    setWindowTitle(kCaption.in(en));

    for (PageSlot slot : kPageSlots) {
        const size_t i = size_t(slot);
        const SlotPlace& p = kPlaces[i];
        placed(new QLabel(slotName(slot), this), p.label, {p.left, p.top, 2280, 240});
        boxes_[i] = placed(new PictureBox(pictures_[i], this), p.box,
                           {p.left, p.top + 240, kBoxWidth, kBoxHeight});
    }

    auto* cmdClose =
        placed(new QPushButton(kCloseCaption.in(en), this), "cmdClose", {5760, 5160, 1455, 375});
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // Put off until the window shows, so constructing it reads no picture files.
    onFirstShow(this, [this] { drawPictures(); });
}

void frmShowSetting::drawPictures() {
    for (PageSlot slot : kPageSlots) {
        const size_t i = size_t(slot);
        DrawPixFile(app_.prompter(), app_.english(), app_.palette(),
                    platform::joinPath(app_.settings().PanelDir, slotTargetName(slot)), *boxes_[i],
                    pictures_[i]);
    }
}
