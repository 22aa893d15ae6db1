/*
 * Turns text into a page picture and saves that picture as a file. The text is typed, or arrives
 * from the FMS DATA window through pastePage, and reaches the picture only in drawPage, which sets
 * PageChanged. savePage clears that flag, and closeEvent reads it to decide whether to ask about
 * saving. The menu entries that open the data window are disabled before one opens and enabled
 * again by its closed signal, or at once when the file dialog is cancelled; this keeps it to one
 * data window at a time.
 */
#include "gui/fms/frmFMS.h"

#include "core/Files.h"
#include "gui/Captions.h"

#include "core/Platform.h"
#include "core/Text.h"
#include "fms/Import.h"
#include "fms/PageText.h"
#include "fms/RouteFormats.h"
#include "gui/Controls.h"
#include "gui/ImageBox.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/Twips.h"
#include "gui/Windows.h"
#include "pages/PageImage.h"

#include <QCloseEvent>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>

namespace {

// The client area in twips, like the rectangles given to placed: left, top, width, height. The
// editor and the close button share a right edge, 3135 + 2400 = 4560 + 975 = 5535, which leaves a
// margin of 150.
constexpr int kWidth = 5685, kHeight = 3825;

constexpr Text2 kCaption{u"FMSの作成", u"Compose FMS"};
constexpr Text2 kFile{u"ﾌｧｲﾙ(&F)", u"File(&F)"};
constexpr Text2 kTemplate{u"ﾃﾝﾌﾟﾚｰﾄを開く(&T)...", u"Open Template(&T)..."};
constexpr Text2 kFLP{u"ﾌﾗｲﾄﾌﾟﾗﾝを開く(&O)", u"Open Flight Plan Data(&O)"};
constexpr Text2 kNav{u"NAV(&N)...", u"NAV(&N)..."};
constexpr Text2 kFSFS{u"FSFS(&F)...", u"FSFS(&F)..."};
constexpr Text2 kPlan{u"ﾌﾗｲﾄﾌﾟﾗﾝ(&P)...", u"Flight Plan(&P)..."};
constexpr Text2 kMenuClose{u"閉じる(&C)", u"Close(&C)"};
constexpr Text2 kSave{u"保存", u"Save"};

// The open dialog of each kind of route file: its title and filter, and its reader. The plan
// entry takes every format of the route table that has no entry of its own.
struct Importer {
    Text2 title;
    // A function and not a ready value, because the description depends on the language in use
    // when the dialog opens.
    FileFilter (*filter)(bool english);
    ImportResult (*read)(const QString& path);
};

// The importers are function-local statics, built on first use and kept for the whole run, so the
// returned reference stays valid.
const Importer& importerOf(ImportSource::Kind kind) {
    static const Importer nav{
        {u"NAVのﾌﾗｲﾄﾌﾟﾗﾝを開く", u"Open Flight Plan for NAV"},
        [](bool en) {
            return FileFilter{Text2{u"ﾃｷｽﾄﾌｧｲﾙ(*.TXT)", u"Text File(*.TXT)"}.in(en),
                              QStringLiteral("*.txt")};
        },
        [](const QString& path) { return ReadNavPlan(path, navIniPath()); }};
    static const Importer fsfs{
        {u"FSFSのﾌﾗｲﾄﾌﾟﾗﾝを開く", u"Open Flight Plan for FSFS"},
        [](bool en) {
            return FileFilter{Text2{u"FMSﾌｧｲﾙ(*.RPT)", u"FMS File(*.RPT)"}.in(en),
                              QStringLiteral("*.rpt")};
        },
        ReadFsfsReport};
    static const Importer plan{
        {u"ﾌﾗｲﾄﾌﾟﾗﾝを開く", u"Open Flight Plan"},
        [](bool en) { return FileFilter{routeFilterDescription(en), routeFilterPattern(), true}; },
        [](const QString& path) { return readRouteFile(path).result; }};
    // Nav leaves the switch and shares the return below it, which also gives a value outside the
    // three kinds a result.
    switch (kind) {
    case ImportSource::Nav:
        break;
    case ImportSource::Fsfs:
        return fsfs;
    case ImportSource::Plan:
        return plan;
    }
    return nav;
}

constexpr Text2 kAskSave{u"保存しますか？", u"Do you want to save？"};
constexpr Text2 kReplace{u"%1 は既にあります。置き換えますか？",
                         u"%1 already exists. Do you want to replace it?"};

} // namespace

// The language is read once, here. frmMain makes a new composer for each opening, so a changed
// language shows the next time.
frmFMS::frmFMS(TalmoApp& app) : app_(app) {
    setObjectName(QStringLiteral("frmFMS"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const bool en = app.english();
    setWindowTitle(kCaption.in(en));

    auto* client = new QWidget(this);
    client->setFixedSize(px(kWidth), px(kHeight));
    setCentralWidget(client);

    Line1 = etchedLine(client, "Line1", 0, 5640, QColor(128, 128, 128));
    Line2 = etchedLine(client, "Line2", kTwipsPerPixel, 5640, Qt::white);
    picND = placed(new ImageBox(client), "picND", {120, 135, 2280, 2385});
    cmdSet =
        placed(new QPushButton(QStringLiteral("<<"), client), "cmdSet", {2535, 1080, 450, 465});
    txtEdit = placed(new QPlainTextEdit(client), "txtEdit", {3135, 120, 2400, 3015});
    txtEdit->setFont(pageFace());
    // A page's lines as they are drawn: unwrapped, and scrolled with the cursor, so that 24
    // characters fill the box's width.
    txtEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtEdit->document()->setDocumentMargin(2);
    txtEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A tab has no place on a page: Tab moves on to the next control.
    txtEdit->setTabChangesFocus(true);
    picPBar = placed(new ImageBox(client), "picPBar", {120, 3360, 2895, 255});
    cmdSave = placed(new QPushButton(kSave.in(en), client), "cmdSave", {3480, 3360, 975, 375});
    cmdClose =
        placed(new QPushButton(kCloseCaption.in(en), client), "cmdClose", {4560, 3360, 975, 375});

    MenuFile = menuBar()->addMenu(kFile.in(en));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    MenuTemplate = menuEntry(MenuFile, "MenuTemplate", kTemplate);
    MenuFLP = MenuFile->addMenu(kFLP.in(en));
    MenuFLP->setObjectName(QStringLiteral("MenuFLP"));
    MenuNav = menuEntry(MenuFLP, "MenuNav", kNav);
    MenuFSFS = menuEntry(MenuFLP, "MenuFSFS", kFSFS);
    MenuPlan = menuEntry(MenuFLP, "MenuPlan", kPlan);
    MenuLine = menuLine(MenuFile, "MenuLine");
    MenuClose = menuEntry(MenuFile, "MenuClose", kMenuClose);
    MenuTemplate->setText(kTemplate.in(en));
    MenuNav->setText(kNav.in(en));
    MenuFSFS->setText(kFSFS.in(en));
    MenuPlan->setText(kPlan.in(en));
    MenuClose->setText(kMenuClose.in(en));

    // The page starts all background.
    picND->setBackColor(QColor::fromRgb(kPageBackground));
    progress_.setUp(picPBar, kPixPixels);

    connect(cmdSet, &QPushButton::clicked, this, &frmFMS::drawPage);
    connect(cmdSave, &QPushButton::clicked, this, &frmFMS::savePage);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(MenuClose, &QAction::triggered, this, &QWidget::close);
    // Empty fields give a blank form. There is no file dialog to cancel on this path, so the
    // entries stay disabled until the data window closes.
    connect(MenuTemplate, &QAction::triggered, this, [this] {
        setDataEntriesEnabled(false);
        openData(FmsData{});
    });
    connect(MenuNav, &QAction::triggered, this, [this] { importPlan(ImportSource::Nav); });
    connect(MenuFSFS, &QAction::triggered, this, [this] { importPlan(ImportSource::Fsfs); });
    connect(MenuPlan, &QAction::triggered, this, [this] { importPlan(ImportSource::Plan); });

    // Escape closes the window through its closing steps, as it closes the dialogs; not while the
    // FMS DATA window has the keyboard, which closes itself.
    connect(new QShortcut(Qt::Key_Escape, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, this, &QWidget::close);
    setFocusOrder({txtEdit, cmdSet, cmdSave, cmdClose});
    txtEdit->setFocus();

    // Done last, since the size hint has to count the menu bar and the client area set above.
    setFixedSize(sizeHint());
}

void frmFMS::drawPage() {
    ::DrawPageText(toCrLf(txtEdit->toPlainText()), picND->image());
    // The drawing went straight into the image, so the widget has to be told to repaint.
    picND->update();
    PageChanged = true;
}

// Cancelled covers both a dismissed dialog and a refusal to replace a file. In both cases, and
// after a failed write, PageChanged keeps its value, so closing asks again.
frmFMS::Saved frmFMS::savePage() {
    const bool en = app_.english();
    const QString chosen = app_.prompter().ShowSaveDialog(
        this, kSavePixTitle.in(en), pixFileFilter(en), app_.settings().BackupDir, {});
    if (chosen.isEmpty())
        return Saved::Cancelled;
    // The dialog asked about the name as typed; a file under the name with ".pix" added is asked
    // about here, so that none is replaced unasked.
    const QString target = withPixExtension(chosen);
    // Typing "page" gives the target "page.pix", which the dialog has not asked about; typing
    // "page.pix" changes nothing and needs no second question. Any status but NoFile counts as an
    // existing file, even when reading it failed.
    if (target != chosen && readFile(target, 0).status != ReadStatus::NoFile &&
        app_.message(this, kReplace, MsgQuestion | MsgYesNo, {platform::displayPath(target)}) !=
            Answer::Yes)
        return Saved::Cancelled;
    const PageSave save = ::SavePagePix(chosen, picND->image(), app_.palette().header, progress_);
    // Not confirmed on the disk is told, but the file holds the page: it is saved.
    if (!app_.messenger().reportWrite(save.status, save.path, this))
        return Saved::Failed;
    PageChanged = false;
    return Saved::Yes;
}

void frmFMS::setDataEntriesEnabled(bool on) {
    MenuTemplate->setEnabled(on);
    // A submenu is greyed through its menu action, which puts its three entries out of reach
    // together.
    MenuFLP->menuAction()->setEnabled(on);
}

void frmFMS::importPlan(ImportSource::Kind kind) {
    setDataEntriesEnabled(false);
    const Importer& importer = importerOf(kind);
    const bool en = app_.english();
    const QString path = app_.prompter().ShowOpenDialog(this, importer.title.in(en),
                                                        importer.filter(en), app_.programFolder());
    if (path.isEmpty()) {
        // No data window will open, so no closed signal would enable the entries again.
        setDataEntriesEnabled(true);
        return;
    }
    // The data window opens whatever the import reported, with the fields the importer returned.
    openData(runImport({kind, path}));
}

FmsData frmFMS::runImport(const ImportSource& source) {
    const ImportResult result = importerOf(source.kind).read(source.path);
    for (const ImportNotice& n : result.notices) {
        const ImportMessage m = messageOf(n);
        // Any weight other than Problem or Refusal is shown as plain information.
        const int style = m.weight == ImportMessage::Problem   ? MsgCritical
                          : m.weight == ImportMessage::Refusal ? MsgExclamation
                                                               : MsgInformation;
        app_.message(this, m.text, style, {m.file});
    }
    return result.fields;
}

void frmFMS::openData(const FmsData& data) {
    data_ = new frmNAVData(app_, data, this);
    connect(data_, &frmNAVData::pastePage, this, &frmFMS::pastePage);
    // The window's address is captured when the signal is connected, so a late signal from one
    // window cannot clear data_ once it points to another.
    connect(data_, &frmNAVData::closed, this, [this, window = data_.data()] {
        if (data_ == window)
            data_ = nullptr;
        setDataEntriesEnabled(true);
    });
    data_->show();
}

// Replaces the whole text, including what was typed by hand. The picture keeps its old drawing
// until "<<" is pressed.
void frmFMS::pastePage(const QString& text) {
    txtEdit->setPlainText(fromCrLf(text));
}

void frmFMS::closeEvent(QCloseEvent* event) {
    // Evaluated left to right: an unchanged page is not asked about, and the save dialog comes
    // only after Yes. Only Failed stops the closing; answering No, or cancelling the save, lets
    // the window close and gives the drawn page up.
    if (PageChanged && app_.message(this, kAskSave, MsgQuestion | MsgYesNo) == Answer::Yes &&
        savePage() == Saved::Failed) {
        event->ignore(); // the page stays, to be saved elsewhere
        return;
    }
    // Closed while the composer is still whole, since the closed handler uses data_ and the menus.
    if (data_)
        data_->close();
    txtEdit->clear();
    PageChanged = false;
    // The handler in frmMain only queues the deletion of this object, so the line after the signal
    // still runs on a live window.
    emit closed();
    event->accept();
}
