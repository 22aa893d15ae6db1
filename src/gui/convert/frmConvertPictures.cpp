/*
 * Converts a list of picture files into PIX files in one folder, with a preview of the chosen row.
 * Files come from the open dialog or from a drop, and both ways end in addPictures, which reads
 * the size and adds an entry to pictures_ and a row to lstPictures. The two are matched by index
 * alone, so they must hold the same pictures in the same order. showChosen is the common refresh
 * after a change of row, fit or colours, and decodes the file anew each time. convertAll goes down
 * the list, reads each file again and leaves the outcome in the result column.
 */
#include "gui/convert/frmConvertPictures.h"

#include "core/Files.h"
#include "core/Platform.h"
#include "core/Progress.h"
#include "core/Text.h"
#include "pages/Colour.h"
#include "gui/Captions.h"
#include "gui/ImageBox.h"
#include "gui/Look.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/Twips.h"
#include "gui/Windows.h"
#include "pix/PixFile.h"

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

namespace {

constexpr Text2 kCaption{u"画像の変換", u"Convert Pictures"};
constexpr Text2 kPictures{u"変換する画像(&L)", u"Pictures to convert(&L)"};
constexpr Text2 kPictureColumn{u"画像", u"Picture"};
constexpr Text2 kResultColumn{u"結果", u"Result"};
constexpr Text2 kAdd{u"追加(&A)...", u"Add(&A)..."};
constexpr Text2 kRemove{u"削除(&D)", u"Remove(&D)"};
constexpr Text2 kColours{u"色", u"Colours"};
constexpr Text2 kFull{u"全 256 色(&U)", u"All 256 colours(&U)"};
constexpr Text2 kReduced{u"13 色(&R)", u"13 colours(&R)"};
constexpr Text2 kSource{u"元の画像", u"Picture"};
constexpr Text2 kAsPix{u"PIX にすると", u"As PIX"};
constexpr Text2 kFit{u"148 x 155 に合わせる(&I)", u"Fit into 148 x 155(&I)"};
constexpr Text2 kFolder{u"保存先ﾌｫﾙﾀﾞ(&T)", u"Target folder(&T)"};
constexpr Text2 kBrowse{u"参照(&B)...", u"Browse(&B)..."};
constexpr Text2 kConvert{u"変換(&C)", u"Convert(&C)"};

constexpr Text2 kOpenTitle{u"画像ﾌｧｲﾙを開く", u"Open Pictures"};
constexpr Text2 kPictureFilter{u"画像ﾌｧｲﾙ(*.BMP;*.PNG;*.JPG;*.GIF)",
                               u"Picture Files(*.BMP;*.PNG;*.JPG;*.GIF)"};
// These patterns only filter the open dialog. A dropped file is not checked against them; whether
// it is a picture is found out when it is read.
constexpr char kPicturePatterns[] = "*.bmp;*.png;*.jpg;*.jpeg;*.gif";

constexpr Text2 kNoFolder{u"ﾌｫﾙﾀﾞが見つかりません: %1", u"Can't find the folder %1"};

// What became of each picture, in the list.
constexpr Text2 kWritten{u"書き込みました", u"Written"};
constexpr Text2 kWrittenNotSure{u"書き込みました (ﾃﾞｨｽｸへの書き込みは未確認)",
                                u"Written, not confirmed on the disk"};
constexpr Text2 kNotWritten{u"書き込めません", u"Can't write"};
constexpr Text2 kNotReplaced{u"置き換えませんでした", u"Not replaced"};
constexpr Text2 kSameName{u"%1 と同じ PIX になります", u"Would be the same PIX as %1"};
constexpr Text2 kNoFile{u"ﾌｧｲﾙが見つかりません", u"Can't find file"};
constexpr Text2 kUnreadable{u"読み込めません", u"Can't read"};
constexpr Text2 kUnknown{u"画像ﾌｧｲﾙとして読めません", u"Not a picture that can be read"};
constexpr Text2 kDamaged{u"途中で切れているか壊れています", u"Cut short or damaged"};
constexpr Text2 kTooLarge{u"大きすぎます (%1 ﾋﾟｸｾﾙまで)", u"Too large (up to %1 pixels)"};
constexpr Text2 kWrongSize{u"%1x%2 です。148x155 に合わせてください",
                           u"%1x%2: fit it into 148x155"};

// The order must match the header labels set in the constructor and the texts given to each new
// item in addPictures.
enum Column { NameColumn, PixColumn, ResultColumn };

// A picture as the screen shows it.
QImage qimageOf(const RgbImage& picture) {
    QImage out(picture.Width, picture.Height, QImage::Format_RGB32);
    for (int y = 0; y < picture.Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // The index is worked out in size_t because a source picture may be far larger than a PIX,
        // and width times row could then overflow an int.
        const RgbColor* in = picture.Pixels.data() + size_t(y) * size_t(picture.Width);
        for (int x = 0; x < picture.Width; ++x)
            line[x] = qrgbOf(in[x]);
    }
    return out;
}

// The picture as it is, in the middle of the gauge's area on black: a larger one scaled down to
// fit, keeping its proportions.
void drawAsItIs(const RgbImage& picture, MemoryPicture& into) {
    QImage shown = qimageOf(picture);
    // Only a picture too large in at least one direction is scaled; a smaller one keeps its size.
    // For example, 296 x 200 becomes 148 x 100, while 100 x 100 stays as it is.
    if (shown.width() > kPixWidth || shown.height() > kPixHeight)
        shown = shown.scaled(kPixWidth, kPixHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    into.image.fill(Qt::black);
    QPainter painter(&into.image);
    // Half of the space left over goes before the picture. A shown size of 148 x 100 lands at x =
    // 0, y = (155 - 100) / 2 = 27, with the black fill above and below it.
    painter.drawImage((kPixWidth - shown.width()) / 2, (kPixHeight - shown.height()) / 2, shown);
}

} // namespace

frmConvertPictures::frmConvertPictures(const TalmoApp& app, QWidget* parent)
    : QDialog(parent), app_(app), source_(app.palette().palette), pix_(app.palette().palette) {
    setObjectName(QStringLiteral("frmConvertPictures"));
    makeFixedToolWindow(this, 9240, 5400);
    manageWindow(this);
    const bool en = app.english();
    setWindowTitle(kCaption.in(en));
    setAcceptDrops(true);

    lblPictures = placed(new QLabel(kPictures.in(en), this), "lblPictures", {120, 120, 4500, 255});
    lstPictures = placed(new QTreeWidget(this), "lstPictures", {120, 375, 6240, 2145});
    lstPictures->setHeaderLabels(
        {kPictureColumn.in(en), QStringLiteral("PIX"), kResultColumn.in(en)});
    lstPictures->setRootIsDecorated(false);
    lstPictures->setUniformRowHeights(true);
    lstPictures->header()->resizeSection(NameColumn, px(1800));
    lstPictures->header()->resizeSection(PixColumn, px(1500));
    lblPictures->setBuddy(lstPictures);
    cmdAdd = placed(new QPushButton(kAdd.in(en), this), "cmdAdd", {6480, 375, 1335, 375});
    cmdRemove = placed(new QPushButton(kRemove.in(en), this), "cmdRemove", {6480, 840, 1335, 375});
    fraColours =
        placed(new QGroupBox(kColours.in(en), this), "fraColours", {6480, 1320, 2640, 1200});
    // Both radio buttons have fraColours as parent, and Qt makes buttons of one parent exclude
    // each other.
    optFull = placed(new QRadioButton(kFull.in(en), fraColours), "optFull", {120, 300, 2400, 300});
    optReduced =
        placed(new QRadioButton(kReduced.in(en), fraColours), "optReduced", {120, 720, 2400, 300});
    (colourSetOf(app.settings().ConvertMode) == ColourSet::Full ? optFull : optReduced)
        ->setChecked(true);

    lblSource = placed(new QLabel(kSource.in(en), this), "lblSource", {120, 2640, 2280, 255});
    lblPix = placed(new QLabel(kAsPix.in(en), this), "lblPix", {2520, 2640, 2280, 255});
    picSource = placed(new PictureBox(source_, this), "picSource", {120, 2880, 2280, 2385});
    picPix = placed(new PictureBox(pix_, this), "picPix", {2520, 2880, 2280, 2385});
    chkFit = placed(new QCheckBox(kFit.in(en), this), "chkFit", {4920, 2880, 4200, 300});
    lblFolder = placed(new QLabel(kFolder.in(en), this), "lblFolder", {4920, 3360, 4200, 255});
    txtFolder = placed(new QLineEdit(this), "txtFolder", {4920, 3615, 3000, 300});
    // The folder can be changed only through browseFolder, but it may still disappear or be
    // missing from the start, so convertAll checks it again.
    txtFolder->setReadOnly(true);
    txtFolder->setText(app.settings().BackupDir);
    lblFolder->setBuddy(txtFolder);
    cmdFolder = placed(new QPushButton(kBrowse.in(en), this), "cmdFolder", {8040, 3600, 1080, 330});
    picPBar = placed(new ImageBox(this), "picPBar", {4920, 4320, 4200, 255});
    cmdConvert =
        placed(new QPushButton(kConvert.in(en), this), "cmdConvert", {6720, 4905, 1095, 375});
    cmdClose =
        placed(new QPushButton(kCloseCaption.in(en), this), "cmdClose", {8025, 4905, 1095, 375});
    for (QPushButton* b : {cmdAdd, cmdRemove, cmdFolder, cmdConvert, cmdClose})
        fitCaption(b);

    progress_.setUp(picPBar, kPixPixels);
    drawBlank(app.palette().palette, source_);
    drawBlank(app.palette().palette, pix_);

    // The signals are connected after the starting values are set, so setting those does not run
    // showChosen on a half-built window.
    connect(cmdAdd, &QPushButton::clicked, this, &frmConvertPictures::askPictures);
    connect(cmdRemove, &QPushButton::clicked, this, &frmConvertPictures::removeChosen);
    connect(cmdFolder, &QPushButton::clicked, this, &frmConvertPictures::browseFolder);
    connect(cmdConvert, &QPushButton::clicked, this, &frmConvertPictures::convertAll);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(lstPictures, &QTreeWidget::currentItemChanged, this, &frmConvertPictures::showChosen);
    connect(chkFit, &QCheckBox::toggled, this, &frmConvertPictures::setFit);
    // One button is enough: choosing optReduced switches optFull off, which also emits its toggled
    // signal.
    connect(optFull, &QRadioButton::toggled, this, &frmConvertPictures::showChosen);

    setFocusOrder({lstPictures, cmdAdd, cmdRemove, optFull, optReduced, chkFit, txtFolder,
                   cmdFolder, cmdConvert, cmdClose});
    cmdAdd->setFocus();
    // With nothing listed yet, this disables Remove, Convert and the fit box and leaves both
    // previews blank.
    showChosen();
}

void frmConvertPictures::askPictures() {
    const bool en = app_.english();
    addPictures(app_.prompter().ShowOpenFilesDialog(
        this, kOpenTitle.in(en), {kPictureFilter.in(en), QString::fromLatin1(kPicturePatterns)},
        app_.programFolder()));
}

// Adds the paths in the order given and chooses the first new one. An empty list, as well as one
// with only known paths, adds nothing and just refreshes the window.
void frmConvertPictures::addPictures(const QStringList& paths) {
    QTreeWidgetItem* first = nullptr;
    for (const QString& path : paths) {
        // Each picture is stored before the next path is compared, so a path given twice in one
        // call is also listed once. The comparison is of the exact text of the path.
        if (std::any_of(pictures_.begin(), pictures_.end(),
                        [&](const Picture& p) { return p.path == path; }))
            continue;
        Picture p;
        p.path = path;
        // completeBaseName drops only the last suffix: "map.v2.png" becomes "map.v2.pix". Two
        // sources such as a.bmp and a.png can therefore share a PIX name, which convertAll sorts
        // out.
        p.pixName = QFileInfo(path).completeBaseName() + QStringLiteral(".pix");
        // The size from the header alone; the pixels are decoded when shown or converted.
        RgbImage header;
        // The callback notes the size and returns false to stop before the pixels are decoded.
        // SizeRefused is thus the good outcome here: the header was readable.
        const PictureRead read = readPicture(path, header, [&p](int width, int height) {
            p.width = width;
            p.height = height;
            return false;
        });
        // Fitting starts switched on for a picture that needs it: 640 x 480 gets it, 148 x 155
        // does not. When the header could not be read it stays off, as there is no size to judge
        // by.
        p.fit =
            read == PictureRead::SizeRefused && (p.width != kPixWidth || p.height != kPixHeight);
        // Stored before the list item is made, so the new row has its entry from the start.
        pictures_.push_back(p);
        auto* item = new QTreeWidgetItem(lstPictures, {QFileInfo(path).fileName(), p.pixName});
        item->setToolTip(NameColumn, platform::displayPath(path));
        // Any other result is a real failure, shown at once in the row. The picture stays in the
        // list, and convertAll will try it again.
        if (read != PictureRead::SizeRefused)
            item->setText(ResultColumn, reason(read, p));
        if (!first)
            first = item;
    }
    if (first)
        lstPictures->setCurrentItem(first); // which shows it
    else
        showChosen();
}

void frmConvertPictures::removeChosen() {
    const int row = chosen();
    if (row < 0)
        return;
    pictures_.erase(pictures_.begin() + row);
    // takeTopLevelItem hands the item over to the caller, who has to delete it.
    delete lstPictures->takeTopLevelItem(row);
    showChosen();
}

void frmConvertPictures::browseFolder() {
    const QString folder = app_.prompter().BrowseForFolder(this, txtFolder->text());
    // An empty answer means no folder was chosen, and the former one stays.
    if (!folder.isEmpty())
        txtFolder->setText(folder);
}

// The row of the current item, which is also its index in pictures_, or -1 when no item is
// current. Callers test for a negative row before using it as an index.
int frmConvertPictures::chosen() const {
    QTreeWidgetItem* item = lstPictures->currentItem();
    return item ? lstPictures->indexOfTopLevelItem(item) : -1;
}

ColourSet frmConvertPictures::colours() const {
    return optFull->isChecked() ? ColourSet::Full : ColourSet::Reduced;
}

// Keeps the choice with the chosen picture, so each row has its own. With no row, or no change,
// there is nothing to decode again.
void frmConvertPictures::setFit(bool on) {
    const int row = chosen();
    if (row < 0 || pictures_[size_t(row)].fit == on)
        return;
    pictures_[size_t(row)].fit = on;
    showChosen();
}

// Brings the buttons, the fit box and both previews into line with the current row. It needs no
// arguments, so signals with different parameters can all be connected to it.
void frmConvertPictures::showChosen() {
    const int row = chosen();
    cmdRemove->setEnabled(row >= 0);
    cmdConvert->setEnabled(!pictures_.empty());
    const Palette& palette = app_.palette().palette;
    // Both pictures are blanked first, so that a failed read or an empty list does not leave the
    // previous row's preview standing.
    drawBlank(palette, source_);
    drawBlank(palette, pix_);
    {
        // The box is set by the program here and not by the user. Blocking its signal keeps setFit
        // for the user's own clicks.
        const QSignalBlocker quiet(chkFit);
        // The box is offered only when a size is known and differs from 148 x 155. Otherwise it is
        // shown disabled and unticked, since fitting would have no effect.
        const bool otherSize = row >= 0 && pictures_[size_t(row)].width > 0 &&
                               (pictures_[size_t(row)].width != kPixWidth ||
                                pictures_[size_t(row)].height != kPixHeight);
        chkFit->setEnabled(otherSize);
        chkFit->setChecked(otherSize && pictures_[size_t(row)].fit);
    }
    if (row >= 0) {
        const Picture& p = pictures_[size_t(row)];
        RgbImage ready, asRead;
        // One read supplies both previews: asRead is the picture as the file holds it, ready is
        // what would go into the PIX.
        const PictureRead read = readForPix(p.path, p.fit, ready, &asRead);
        if (read == PictureRead::Complete) {
            drawAsItIs(asRead, source_);
            // A progress object of its own, so that the bar in the window moves for writing files
            // and not for previews.
            KeptProgress quiet;
            const std::vector<std::uint8_t> indices =
                pixIndicesOf(ready, colours(), app_.palette(), quiet);
            PixGrid grid;
            // The copy needs grid.index to have room for as many entries as pixIndicesOf returns.
            std::copy(indices.begin(), indices.end(), grid.index.begin());
            drawPixGrid(grid, palette, pix_);
        } else {
            setResult(row, reason(read, p));
        }
    }
    BlitPicture(*picSource, source_);
    BlitPicture(*picPix, pix_);
}

// Turns a read result into the text for the result column, with an empty text for Complete. The
// switch has no default, so a compiler that warns about unhandled enumerators will point here when
// PictureRead gains a value.
QString frmConvertPictures::reason(PictureRead read, const Picture& p) const {
    const bool en = app_.english();
    switch (read) {
    case PictureRead::Complete:
        break;
    case PictureRead::NoFile:
    case PictureRead::NotAFile:
        return kNoFile.in(en);
    case PictureRead::Unreadable:
        return kUnreadable.in(en);
    case PictureRead::Unknown:
        return kUnknown.in(en);
    case PictureRead::Damaged:
        return kDamaged.in(en);
    case PictureRead::TooLarge:
        return kTooLarge.in(en, {QString::number(kPictureMaxPixels)});
    case PictureRead::SizeRefused:
        // Uses the size noted in addPictures: a 640 x 480 picture gives "640x480: fit it into
        // 148x155".
        return kWrongSize.in(en, {QString::number(p.width), QString::number(p.height)});
    }
    return {};
}

void frmConvertPictures::setResult(int row, const QString& text) {
    // topLevelItem returns null for a row outside the list, and the text is then dropped.
    if (QTreeWidgetItem* item = lstPictures->topLevelItem(row))
        item->setText(ResultColumn, text);
}

// Writes the pictures from the top of the list down. A picture that fails or is skipped gets its
// reason in the list and the loop goes on; only a missing folder stops the whole run, before
// anything is written.
void frmConvertPictures::convertAll() {
    const QString folder = txtFolder->text();
    if (!isFolder(folder)) {
        app_.message(this, kNoFolder, MsgCritical, {platform::displayPath(folder)});
        return;
    }
    const bool en = app_.english();
    // Answers that hold for the rest of this run; the next run asks afresh.
    bool replaceAll = false, keepAll = false;
    QHash<QString, QString> written; // PIX name, folded for case, and the picture it came from
    for (size_t row = 0; row < pictures_.size(); ++row) {
        const Picture& p = pictures_[row];
        const int at = int(row);
        const QString key = p.pixName.toCaseFolded();
        // Keeps one run from overwriting its own output. With a.bmp and A.png listed, both names
        // fold to "a.pix": the first is written, and the second is told it would be the same PIX
        // as a.bmp.
        if (written.contains(key)) {
            setResult(at, kSameName.in(en, {QFileInfo(written[key]).fileName()}));
            continue;
        }
        RgbImage image;
        const PictureRead read = readForPix(p.path, p.fit, image);
        if (read != PictureRead::Complete) {
            setResult(at, reason(read, p));
            continue;
        }
        const QString out = platform::joinPath(folder, p.pixName);
        // Anything but no file there counts as a file to replace.
        if (readFile(out, 0).status != ReadStatus::NoFile && !replaceAll) {
            // After a No to All the same answer is used again without asking. It covers only files
            // already there: a later picture whose PIX does not exist yet is still written.
            const Answer answer = keepAll
                                      ? Answer::NoToAll
                                      : app_.message(this, kReplaceAsk, MsgQuestion | MsgYesNoToAll,
                                                     {platform::displayPath(out)});
            // Both flags are set from the latest answer. A plain Yes or No leaves them false, so
            // the next existing file brings up the question again.
            replaceAll = answer == Answer::YesToAll;
            keepAll = answer == Answer::NoToAll;
            if (answer == Answer::No || answer == Answer::NoToAll) {
                setResult(at, kNotReplaced.in(en));
                continue;
            }
        }
        const WriteStatus status = writePix(out, image, colours(), app_.palette(), progress_);
        // reportWrite tells the user of a failure and returns false. A write not confirmed on the
        // disk can pass as written, and the row's text then says so.
        if (!app_.messenger().reportWrite(status, out, this)) {
            setResult(at, kNotWritten.in(en));
            continue;
        }
        // Entered only after a successful write, so a picture that failed or was not replaced does
        // not block a later one with the same PIX name.
        written.insert(key, p.path);
        setResult(at, (status == WriteStatus::Ok ? kWritten : kWrittenNotSure).in(en));
    }
}

void frmConvertPictures::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // One local file among the dragged items is enough to accept the drag. Data without URLs gives
    // an empty list, for which any_of is false.
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& u) { return u.isLocalFile(); }))
        event->acceptProposedAction();
}

void frmConvertPictures::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(QDir::toNativeSeparators(url.toLocalFile()));
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    addPictures(paths);
}
