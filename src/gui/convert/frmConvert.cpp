/*
 * Converts one bitmap at a time into a PIX picture. openBitmap reads the chosen file into image; a
 * 148 x 155 result goes on to showPicture, which previews it, enables Save and sets UnsavedImage,
 * while a failed or wrongly sized read ends in refuse, which undoes all of that. savePicture
 * writes from image and not from the preview, so the colour matching starts from the bitmap's own
 * colours. UnsavedImage is cleared only by a successful write or by refuse, and done checks it
 * before letting the window close.
 */
#include "gui/convert/frmConvert.h"

#include "core/Paths.h"
#include "core/Platform.h"
#include "core/Text.h"
#include "gui/Captions.h"
#include "gui/ImageBox.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/Twips.h"
#include "gui/Windows.h"
#include "pix/Conversion.h"
#include "pix/PixFile.h"

#include <QPushButton>

namespace {

constexpr Text2 kCaption{u"BMP→PIX変換", u"Convert BMP to PIX"};
constexpr Text2 kOpen{u"開く", u"Open"};

constexpr Text2 kOpenTitle{u"BMPﾌｧｲﾙを開く", u"Open BMP File"};
constexpr Text2 kBmpFilter{u"BMPﾌｧｲﾙ(*.BMP)", u"BMP File(*.BMP)"};

constexpr Text2 kNoFile{u"ﾌｧｲﾙが見つかりません。", u"Can't find file."};
constexpr Text2 kColorMode{u"4/8ﾋﾞｯﾄ以外のｶﾗｰはｻﾎﾟｰﾄしていません。",
                           u"Different color mode. 4/8bit color only."};
constexpr Text2 kCompressed{u"圧縮形式(RLE)はｻﾎﾟｰﾄしていません。", u"RLE type not supported."};
// Serves two cases: a bitmap read completely but of another size, and one whose size the reader
// itself turned down.
constexpr Text2 kSize{u"148x155pixel以外のｻｲｽﾞは読み込めません。",
                      u"Different Size! 148x155pixel Only supported."};
constexpr Text2 kAskSave{u"保存しますか？", u"Do you want to save?"};

} // namespace

frmConvert::frmConvert(const TalmoApp& app, QWidget* parent)
    : QDialog(parent), app_(app), picture_(app.palette().palette) {
    setObjectName(QStringLiteral("frmConvert"));
    makeFixedToolWindow(this, 3705, 2970);
    manageWindow(this, Placement::at(1020, 1455));
    const bool en = app.english();
    setWindowTitle(kCaption.in(en));

    picND = placed(new PictureBox(picture_, this), "picND", {135, 120, 2280, 2385});
    cmdOpen = placed(new QPushButton(kOpen.in(en), this), "cmdOpen", {2640, 120, 975, 375});
    cmdSave = placed(new QPushButton(kSaveCaption.in(en), this), "cmdSave", {2640, 600, 975, 375});
    cmdClose =
        placed(new QPushButton(kCloseCaption.in(en), this), "cmdClose", {2640, 2520, 975, 375});
    picPBar = placed(new ImageBox(this), "picPBar", {120, 2640, 2295, 255});

    progress.setUp(picPBar, kPixPixels);
    // Sets the starting state. It uses picND, cmdSave and image, so it has to come after the
    // widgets are made.
    refuse();

    connect(cmdOpen, &QPushButton::clicked, this, &frmConvert::openBitmap);
    // The Save result is dropped here because savePicture has already told of a failure; only done
    // acts on it.
    connect(cmdSave, &QPushButton::clicked, this, [this] { savePicture(); });
    // QDialog turns a close into reject and then done, so this button also leads to the question
    // about an unsaved picture.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

void frmConvert::openBitmap() {
    const QString path = app_.messenger().askOpenFile(
        this, kOpenTitle, kBmpFilter, QStringLiteral("*.bmp"), app_.programFolder());
    if (path.isEmpty())
        return;
    BmpPath = path;
    // The read goes straight into image, so the former picture cannot be brought back after a
    // failure. Each case that breaks out of the switch therefore reaches refuse.
    switch (ReadBmpFile(BmpPath, image, progress)) {
    case BmpRead::Complete:
        // The reader can complete a bitmap of another size, say 160 x 155. showPicture steps
        // through rows of exactly 148 pixels, so only an exact match may pass.
        if (image.Width == kPixWidth && image.Height == kPixHeight) {
            showPicture();
            return;
        }
        app_.message(this, kSize, MsgExclamation);
        break;
    case BmpRead::NoFile:
        app_.message(this, kNoFile, MsgCritical);
        break;
    case BmpRead::ColorMode:
        app_.message(this, kColorMode, MsgExclamation);
        break;
    case BmpRead::Compressed:
        app_.message(this, kCompressed, MsgExclamation);
        break;
    case BmpRead::Unreadable:
        app_.message(this, kCantRead, MsgCritical, {platform::displayPath(BmpPath)});
        break;
    case BmpRead::SizeOutOfRange:
        app_.message(this, kSize, MsgExclamation);
        break;
    }
    refuse();
}

void frmConvert::showPicture() {
    for (int y = 0; y < kPixHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture_.image.scanLine(y));
        // Pixels holds the rows one after another without gaps: row 2 starts at index 2 x 148 =
        // 296.
        const RgbColor* in = image.Pixels.data() + size_t(y) * kPixWidth;
        for (int x = 0; x < kPixWidth; ++x)
            line[x] = qrgbOf(in[x]);
    }
    BlitPicture(*picND, picture_);
    cmdSave->setEnabled(true);
    UnsavedImage = true;
}

void frmConvert::refuse() {
    // Filled with the window's own background colour, the preview looks empty.
    picture_.image.fill(picND->palette().color(QPalette::Window));
    BlitPicture(*picND, picture_);
    image.clearPicture();
    cmdSave->setEnabled(false);
    UnsavedImage = false;
}

frmConvert::Save frmConvert::savePicture() {
    const bool en = app_.english();
    const QString path =
        app_.prompter().ShowSaveDialog(this, kSavePixTitle.in(en), pixFileFilter(en),
                                       app_.settings().BackupDir, pixNameFor(BmpPath));
    if (path.isEmpty())
        return Save::Cancelled;
    // Not confirmed on the disk is told, but the file holds the picture: it is saved.
    if (!app_.messenger().reportWrite(
            writePix(path, image, colourSetOf(app_.settings().ConvertMode), app_.palette(),
                     progress),
            path, this))
        return Save::Failed;
    UnsavedImage = false;
    return Save::Written;
}

void frmConvert::done(int result) {
    // The tests run left to right: no question without an unsaved picture, no file dialog without
    // a Yes. Cancelling that dialog gives Cancelled and not Failed, so the window then closes
    // without a file.
    if (UnsavedImage && app_.message(this, kAskSave, MsgQuestion | MsgYesNo) == Answer::Yes &&
        savePicture() == Save::Failed) {
        return; // not saved: the window stays open with the picture
    }
    QDialog::done(result);
}
