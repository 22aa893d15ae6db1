/*
 * Lists the catalogue's plans, installs the chosen one into the panel folder and opens the
 * program's other windows from its menus. The list is refilled when TalmoApp sends plansReloaded,
 * and chosenPlan turns the text in the box back into a row, which installSelected uses as the
 * catalogue index. Actions that need the folders pass checkFolders first. Dialogs run modally as
 * local objects; the composer is kept in composer_ instead, with this window disabled until it
 * reports that it has closed.
 */
#include "gui/main/frmMain.h"

#include "core/Platform.h"
#include "core/Text.h"
#include "gui/Controls.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/Twips.h"
#include "gui/Windows.h"
#include "gui/catalogue/PlanListModel.h"
#include "gui/catalogue/frmFLPN.h"
#include "gui/catalogue/frmRoutePlan.h"
#include "gui/convert/frmConvert.h"
#include "gui/fms/frmFMS.h"
#include "gui/main/frmOption.h"
#include "gui/main/frmVersion.h"
#include "gui/viewer/frmShowSetting.h"
#include "settings/Install.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>

namespace {

// In twips, like the control rectangles below. The list and the exit button end at the same edge:
// 1320 + 3015 = 3240 + 1095 = 4335.
constexpr int kWidth = 4485, kHeight = 1410;

constexpr Text2 kSet{u"設定(&S)", u"Set(&S)"};
// The exit button and the menu entry.
constexpr Text2 kExit{u"終了(&X)", u"Exit(&X)"};
constexpr Text2 kFile{u"ﾌｧｲﾙ(&F)", u"File(&F)"};
constexpr Text2 kShow{u"現在の設定を見る(&V)...", u"Show Setting(&S)..."};
constexpr Text2 kFLP{u"ﾌﾗｲﾄﾌﾟﾗﾝの編集(&E)...", u"Edit Flight Plan(&E)..."};
constexpr Text2 kOption{u"ｵﾌﾟｼｮﾝ(&O)...", u"Option(&O)..."};
constexpr Text2 kTool{u"ﾂｰﾙ(&T)", u"Tool(&T)"};
constexpr Text2 kFMS{u"FMSの作成(&F)...", u"Compose FMS(&F)..."};
constexpr Text2 kRoutePlan{u"ﾙｰﾄからﾌﾟﾗﾝを作成(&R)...", u"New Plan from Route(&R)..."};
constexpr Text2 kConvert{u"BMP→PIX変換(&C)...", u"Convert BMP to PIX(&C)..."};
constexpr Text2 kMerge{u"INIﾌｧｲﾙの結合(&M)...", u"INI File Merge(&M)..."};
constexpr Text2 kHelp{u"ﾍﾙﾌﾟ(&H)", u"Help(&H)"};
constexpr Text2 kVersion{u"ﾊﾞｰｼﾞｮﾝ情報(&A)...", u"Version Information(&A)..."};

constexpr Text2 kNoPlan{u"ﾌﾗｲﾄﾌﾟﾗﾝが選択されていません", u"No flight plan selected."};

constexpr Text2 kMergeTitle{u"結合ﾌｧｲﾙを開く", u"Open Merge File"};
constexpr Text2 kMergeFilter{u"結合ﾌｧｲﾙ(*.MRG)", u"Merge File(*.MRG)"};
constexpr Text2 kMergeAsk{u"結合してもよろしいですか？", u"Are you realy want to merge?"};

} // namespace

// Captions start in the first language of each pair, because startUp builds this window before it
// loads the settings; applyLanguage sets the right ones afterwards.
frmMain::frmMain(TalmoApp& app) : app_(app) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("TALMO"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* client = new QWidget(this);
    client->setFixedSize(px(kWidth), px(kHeight));
    setCentralWidget(client);

    Line1 = etchedLine(client, "Line1", 0, kWidth, QColor(128, 128, 128));
    Line2 = etchedLine(client, "Line2", kTwipsPerPixel, kWidth, Qt::white);
    lblFPLN =
        placed(new QLabel(QStringLiteral("FLIGHT PLAN"), client), "lblFPLN", {120, 420, 1335, 255});
    cboFLPN = placed(new QComboBox(client), "cboFLPN", {1320, 360, 3015, 300});
    // The names as one model over the catalogue: a name is decoded when the list first shows it.
    plans_ = new PlanNamesModel(cboFLPN);
    cboFLPN->setModel(plans_);
    // Must come before the completer and line edit are used: a combo box that is not editable has
    // neither, and both calls would return null.
    cboFLPN->setEditable(true);
    // Typed text only looks for a plan. Were it inserted as a row, rows would no longer match
    // catalogue indexes.
    cboFLPN->setInsertPolicy(QComboBox::NoInsert);
    cboFLPN->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // A match anywhere in the name counts, so typing "KIX" offers "HND-KIX" as well as "KIX-HND".
    cboFLPN->completer()->setFilterMode(Qt::MatchContains);
    cboFLPN->setMaxVisibleItems(20);
    cmdSet = placed(new QPushButton(kSet.in(false), client), "cmdSet", {2040, 960, 1095, 375});
    // Passing Enter on to a default button is the work of QDialog, and this is a QMainWindow;
    // hence the returnPressed connection further down.
    cmdSet->setDefault(true);
    cmdExit = placed(new QPushButton(kExit.in(false), client), "cmdExit", {3240, 960, 1095, 375});
    lblFPLN->setBuddy(cboFLPN);

    MenuFile = menuBar()->addMenu(kFile.in(false));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    MenuShow = menuEntry(MenuFile, "MenuShow", kShow);
    MenuFLP = menuEntry(MenuFile, "MenuFLP", kFLP);
    MenuLine1 = menuLine(MenuFile, "MenuLine1");
    MenuOption = menuEntry(MenuFile, "MenuOption", kOption);
    MenuLine2 = menuLine(MenuFile, "MenuLine2");
    MenuQuit = menuEntry(MenuFile, "MenuQuit", kExit);
    MenuTool = menuBar()->addMenu(kTool.in(false));
    MenuTool->setObjectName(QStringLiteral("MenuTool"));
    MenuFMS = menuEntry(MenuTool, "MenuFMS", kFMS);
    MenuRoutePlan = menuEntry(MenuTool, "MenuRoutePlan", kRoutePlan);
    MenuConvert = menuEntry(MenuTool, "MenuConvert", kConvert);
    MenuLine3 = menuLine(MenuTool, "MenuLine3");
    MenuMerge = menuEntry(MenuTool, "MenuMerge", kMerge);
    MenuHelp = menuBar()->addMenu(kHelp.in(false));
    MenuHelp->setObjectName(QStringLiteral("MenuHelp"));
    MenuVersion = menuEntry(MenuHelp, "MenuVersion", kVersion);

    // Enter in the plan list presses Set, the default button.
    connect(cboFLPN->lineEdit(), &QLineEdit::returnPressed, cmdSet, &QPushButton::click);
    connect(cmdSet, &QPushButton::clicked, this, &frmMain::installSelected);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(MenuQuit, &QAction::triggered, this, &QWidget::close);
    connect(MenuShow, &QAction::triggered, this, &frmMain::runGuarded<frmShowSetting>);
    connect(MenuOption, &QAction::triggered, this, &frmMain::showOptions);
    connect(MenuMerge, &QAction::triggered, this, &frmMain::mergePlans);
    connect(MenuFLP, &QAction::triggered, this, &frmMain::runGuarded<frmFLPN>);
    connect(MenuConvert, &QAction::triggered, this, &frmMain::runGuarded<frmConvert>);
    connect(MenuVersion, &QAction::triggered, this, &frmMain::showVersion);
    connect(MenuFMS, &QAction::triggered, this, &frmMain::openComposer);
    connect(MenuRoutePlan, &QAction::triggered, this, &frmMain::newPlanFromRoute);
    // Whatever reloads the catalogue need not know this window; the signal alone keeps the list in
    // step.
    connect(&app_, &TalmoApp::plansReloaded, this, &frmMain::fillPlans);

    setFixedSize(sizeHint());
    cboFLPN->setFocus();
    manageWindow(this);
}

// Defined here, where frmFMS is a complete type: the header only declares it, and unique_ptr needs
// the full type to delete the composer.
frmMain::~frmMain() = default;

// The window title and the "FLIGHT PLAN" label read the same in both languages, so they are left
// alone.
void frmMain::applyLanguage() {
    const bool en = app_.english();
    cmdSet->setText(kSet.in(en));
    cmdExit->setText(kExit.in(en));
    MenuFile->setTitle(kFile.in(en));
    MenuShow->setText(kShow.in(en));
    MenuFLP->setText(kFLP.in(en));
    MenuOption->setText(kOption.in(en));
    MenuQuit->setText(kExit.in(en));
    MenuTool->setTitle(kTool.in(en));
    MenuFMS->setText(kFMS.in(en));
    MenuRoutePlan->setText(kRoutePlan.in(en));
    MenuConvert->setText(kConvert.in(en));
    MenuMerge->setText(kMerge.in(en));
    MenuHelp->setTitle(kHelp.in(en));
    MenuVersion->setText(kVersion.in(en));
}

void frmMain::fillPlans() {
    plans_->setCatalogue(app_.settings().Plans);
    const bool any = plans_->rowCount() > 0;
    // An empty catalogue selects nothing, and Set is then disabled.
    cboFLPN->setCurrentIndex(any ? 0 : -1);
    cmdSet->setEnabled(any);
}

int frmMain::chosenPlan() const {
    const QString typed = cboFLPN->currentText();
    const int current = cboFLPN->currentIndex();
    // The selected row wins while the text still matches it, which keeps plans of the same name
    // apart: with "TOKYO" in rows 0 and 3 and row 3 selected, the result is 3, where findText
    // alone would give 0. Once the text is edited, the first exact match counts, and "tokyo" does
    // not find "TOKYO".
    if (current >= 0 && cboFLPN->itemText(current) == typed)
        return current;
    return cboFLPN->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void frmMain::installSelected() {
    if (!app_.checkFolders(this))
        return;
    const int index = chosenPlan();
    // Text that names no plan gives -1. The upper bound keeps a row beyond the catalogue from
    // reaching entry().
    if (index < 0 || index >= app_.settings().PlanCount()) {
        app_.message(this, kNoPlan, MsgExclamation);
        return;
    }
    const Settings& s = app_.settings();
    installPlan(s.Plans.entry(index), s.PanelDir, s.BackupDir,
                [this](PageSlot slot, InstallProblem problem, const QString& path) {
                    app_.message(this, installProblemText(problem), MsgCritical,
                                 {platform::displayPath(path), slotName(slot)});
                });
}

// The dialog type needs a constructor taking the application and a parent. The result of exec is
// dropped, so this suits only windows that leave this one nothing to do afterwards.
template <class Dialog> void frmMain::runGuarded() {
    if (!app_.checkFolders(this))
        return;
    Dialog dialog(app_, this);
    dialog.exec();
}

void frmMain::newPlanFromRoute() {
    if (!app_.checkFolders(this))
        return;
    frmRoutePlan dialog(app_, this);
    // Leaving the dialog without accepting it, or accepting it without asking to set the plan,
    // ends here.
    if (dialog.exec() != QDialog::Accepted || !dialog.setNow())
        return;
    // Set, as the button does it, for the new plan.
    cboFLPN->setCurrentIndex(dialog.addedRow());
    // Selecting the row also changes the text in the box, so chosenPlan returns that very row even
    // if an older plan has the same name.
    installSelected();
}

// Not guarded by checkFolders, since this is where missing folders are put right. If Set was
// disabled at start-up, stored options enable it again, but only when there is a plan to install.
void frmMain::showOptions() {
    frmOption dialog(app_, this);
    if (dialog.exec() == QDialog::Accepted && !cmdSet->isEnabled() &&
        app_.settings().PlanCount() > 0)
        cmdSet->setEnabled(true);
}

void frmMain::mergePlans() {
    const QString path = app_.messenger().askOpenFile(
        this, kMergeTitle, kMergeFilter, QStringLiteral("*.mrg"), app_.programFolder());
    if (path.isEmpty())
        return;
    if (app_.message(this, kMergeAsk, MsgInformation | MsgYesNo) != Answer::Yes)
        return;
    // The list is not refilled here; fillPlans does that on plansReloaded.
    app_.mergePlanFile(path, this);
}

void frmMain::showVersion() {
    frmVersion dialog(app_, this);
    dialog.exec();
}

void frmMain::openComposer() {
    if (composer() || !app_.checkFolders(this))
        return;
    composer_ = std::make_unique<frmFMS>(app_);
    manageWindow(composer_.get(), {}, this);
    // The signal comes from inside the composer's own closeEvent, so deleting the composer
    // directly in this handler would destroy an object whose method is still running.
    connect(composer_.get(), &frmFMS::closed, this, [this, closing = composer_.get()] {
        setEnabled(true);
        // Deleted once its closing is over; the next opening starts afresh.
        QMetaObject::invokeMethod(
            this,
            [this, closing] {
                // If another composer has taken its place before this queued call runs, that one
                // is kept.
                if (composer_.get() == closing)
                    composer_.reset();
            },
            Qt::QueuedConnection);
    });
    setEnabled(false);
    // It stays above this window, as its own window.
    composer_->winId();
    // Asking for winId() has just forced the native window into being; before that, windowHandle()
    // can be null.
    if (QWindow* w = composer_->windowHandle())
        w->setTransientParent(windowHandle());
    composer_->show();
}

void frmMain::disableSet() {
    cmdSet->setEnabled(false);
}

frmFMS* frmMain::composer() const {
    // A closed composer lives on, hidden, until its queued deletion. The visibility test makes it
    // count as gone at once, so a new one can be opened.
    return composer_ && composer_->isVisible() ? composer_.get() : nullptr;
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Disabled behind the composer, the window does not close.
    if (composer()) {
        event->ignore();
        return;
    }
    event->accept();
    // The exit button, the menu entry and the title bar's close button all arrive here through
    // close().
    app_.programExit().endProgram(0);
}
