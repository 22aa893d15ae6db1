/*
 * Makes a new flight plan from a route file: browse() reads the route into route_, drawPages()
 * turns it and the typed name into two FMS pages, and save() writes those pages and then the
 * catalogue. The pages written are the grids left by the last drawPages(), so whatever changes the
 * route or the name must call it again, as browse() and the name box do. The remaining three slots
 * are filled from the picture chooser. save() makes its checks and asks its questions before the
 * first write, and the dialog is accepted only when all of it succeeded.
 */
#include "gui/catalogue/frmRoutePlan.h"

#include "core/Platform.h"
#include "core/Text.h"
#include "pages/PageImage.h"
#include "fms/RouteFormats.h"
#include "fms/RoutePlan.h"
#include "gui/Captions.h"
#include "gui/Look.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/Twips.h"
#include "gui/Windows.h"
#include "gui/catalogue/SlotCaptions.h"
#include "gui/catalogue/frmNDChange.h"
#include "settings/Catalogue.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr Text2 kCaption{u"ﾙｰﾄからﾌﾟﾗﾝを作成", u"New Plan from Route"};
constexpr Text2 kRoute{u"ﾙｰﾄﾌｧｲﾙ", u"Route File"};
constexpr Text2 kRef{u"参照", u"Ref."};
constexpr Text2 kName{u"FLIGHT PLAN 名称", u"FLIGHT PLAN NAME"};
constexpr Text2 kSetNow{u"今すぐ設定する", u"Set now"};
constexpr Text2 kOpenTitle{u"ﾌﾗｲﾄﾌﾟﾗﾝを開く", u"Open Flight Plan"};
constexpr Text2 kNoRoute{u"ﾙｰﾄﾌｧｲﾙが選択されていません。", u"No route file chosen."};
constexpr Text2 kReplace{u"%1 は既に存在します。置き換えますか？",
                         u"%1 already exists. Do you want to replace it?"};

struct SlotRow {
    const char* label;
    const char* box;
    const char* button;
    int top;
};
// Only the slots the user fills by choosing a picture; the two FMS pages are drawn from the route
// and named by pictureName().
constexpr std::array<SlotRow, 3> kRows{{
    {"lblSID", "txtSID", "cmdSID", 840},
    {"lblSTAR", "txtSTAR", "cmdSTAR", 1200},
    {"lblILS", "txtILS", "cmdILS", 1560},
}};

// The open dialog's filter: every route format TALMO reads.
FileFilter routeFilter(bool en) {
    return {routeFilterDescription(en, true), routeFilterPattern(true), true};
}

} // namespace

frmRoutePlan::frmRoutePlan(TalmoApp& app, QWidget* parent)
    : QDialog(parent), app_(app),
      pages_{MemoryPicture(app.palette().palette), MemoryPicture(app.palette().palette)} {
    setObjectName(QStringLiteral("frmRoutePlan"));
    makeFixedToolWindow(this, 5160, 5220);
    manageWindow(this);
    const bool en = app.english();
    setWindowTitle(kCaption.in(en));
    const QFont page = pageFont();

    lblRoute = placed(new QLabel(kRoute.in(en), this), "lblRoute", {120, 165, 1455, 255});
    txtRoute = placed(new QLineEdit(this), "txtRoute", {1680, 120, 2535, 270});
    txtRoute->setReadOnly(true);
    cmdRoute = placed(new QPushButton(kRef.in(en), this), "cmdRoute", {4320, 120, 735, 255});
    lblName = placed(new QLabel(kName.in(en), this), "lblName", {120, 525, 1455, 255});
    txtName = placed(new QLineEdit(this), "txtName", {1680, 480, 2535, 270});
    lblName->setBuddy(txtName);
    for (size_t i = 0; i < kRows.size(); ++i) {
        const SlotRow& r = kRows[i];
        const PageSlot slot = kPageSlots[i];
        labels_[i] = placed(new QLabel(slotLabel(slot, en), this), r.label,
                            {120, r.top + 45, 1455, 255});
        boxes_[i] = placed(new QLineEdit(this), r.box, {1680, r.top, 2535, 270});
        boxes_[i]->setReadOnly(true);
        boxes_[i]->setFocusPolicy(Qt::NoFocus);
        buttons_[i] = placed(new QPushButton(kSlotChange.in(en), this), r.button,
                             {4320, r.top, 735, 255});
        labels_[i]->setFont(page);
        boxes_[i]->setFont(page);
        connect(buttons_[i], &QPushButton::clicked, this, [this, slot] { choosePicture(slot); });
    }
    lblFMS1 = placed(new QLabel(this), "lblFMS1", {120, 1980, 2280, 255});
    lblFMS2 = placed(new QLabel(this), "lblFMS2", {2760, 1980, 2280, 255});
    picFMS1 = placed(new PictureBox(pages_[0], this), "picFMS1", {120, 2220, 2280, 2385});
    picFMS2 = placed(new PictureBox(pages_[1], this), "picFMS2", {2760, 2220, 2280, 2385});
    chkSet = placed(new QCheckBox(kSetNow.in(en), this), "chkSet", {120, 4800, 2535, 255});
    cmdOK = placed(new QPushButton(QStringLiteral("OK"), this), "cmdOK", {2880, 4725, 975, 375});
    cmdCancel =
        placed(new QPushButton(kCancelCaption.in(en), this), "cmdCancel", {3960, 4725, 1080, 375});
    // The casts give the braced list a single element type, which the loop needs to deduce it from
    // labels and line edits together.
    for (QWidget* w : {static_cast<QWidget*>(lblRoute), static_cast<QWidget*>(txtRoute),
                       static_cast<QWidget*>(lblName), static_cast<QWidget*>(txtName),
                       static_cast<QWidget*>(lblFMS1), static_cast<QWidget*>(lblFMS2)})
        w->setFont(page);
    // Enter presses the focused button, and OK from the name or the check box.
    for (QPushButton* b : {cmdRoute, buttons_[0], buttons_[1], buttons_[2], cmdCancel})
        fitCaption(b);
    cmdOK->setDefault(true);
    setFocusOrder({cmdRoute, txtName, buttons_[0], buttons_[1], buttons_[2], chkSet, cmdOK,
                   cmdCancel});
    cmdRoute->setFocus();
    // With no route read yet, this draws both previews blank and leaves the labels without picture
    // names.
    drawPages();

    connect(cmdRoute, &QPushButton::clicked, this, &frmRoutePlan::browse);
    // textEdited comes from the user's editing and not from setText(), so a name filled in by
    // browse() does not clear proposed_.
    connect(txtName, &QLineEdit::textEdited, this, [this] {
        proposed_.clear(); // the user's own name stays when another route is read
        drawPages();
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmRoutePlan::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmRoutePlan::setNow() const {
    return chkSet->isChecked();
}

QString frmRoutePlan::typedName() const {
    return trimEnd(txtName->text());
}

QString frmRoutePlan::pictureName(int page) const {
    TextCodec codec(app_.settings().Encoding);
    return routePictureName(typedName(), page, codec);
}

void frmRoutePlan::browse() {
    const QString path = app_.prompter().ShowOpenDialog(
        this, kOpenTitle.in(app_.english()), routeFilter(app_.english()), app_.programFolder());
    // A cancelled dialog or a refused file ends here, with the former route, path, name and pages
    // all kept.
    if (path.isEmpty() || !readRoute(path))
        return;
    txtRoute->setText(platform::displayPath(path));
    // The name follows the route until the user types one.
    if (txtName->text().isEmpty() || txtName->text() == proposed_) {
        // Remembered so that the next browse can tell its own proposal from a typed name. If the
        // first route proposed "A" and the box still says "A", the second route replaces it; once
        // the user has edited the text, proposed_ is empty and only an emptied box is filled
        // again.
        proposed_ = routePlanName(routeEnds(*route_));
        txtName->setText(proposed_);
    }
    drawPages();
}

bool frmRoutePlan::readRoute(const QString& path) {
    const RouteImport got = readRouteFile(path);
    app_.messenger().reportImport(got.result.notices, this);
    // A file is refused when its format was not recognised or when a single notice has the weight
    // of a refusal; lighter notices are reported and the route is still taken.
    bool refused = !got.format;
    for (const ImportNotice& n : got.result.notices)
        refused = refused || messageOf(n).weight == ImportMessage::Refusal;
    if (refused)
        return false;
    // Assigned only after the refusal test, so a bad file never replaces a route read before it.
    route_ = got.result.fields;
    return true;
}

void frmRoutePlan::drawPages() {
    const bool named = !typedName().isEmpty();
    lblFMS1->setText(QStringLiteral("FMS1: ") + (named ? pictureName(1) : QString()));
    lblFMS2->setText(QStringLiteral("FMS2: ") + (named ? pictureName(2) : QString()));
    // Without a route grids_ is left alone; save() turns that case away before it would write
    // them.
    if (!route_) {
        drawBlank(app_.palette().palette, pages_[0]);
        drawBlank(app_.palette().palette, pages_[1]);
    } else {
        const RoutePages texts = routePages(*route_, typedName());
        const QString* text[] = {&texts.page1, &texts.page2};
        QImage image(kPixWidth, kPixHeight, QImage::Format_RGB32);
        for (size_t i = 0; i < 2; ++i) {
            DrawPageText(*text[i], image);
            // Each page is kept in two forms, the grid that save() writes and the picture that the
            // preview shows. The picture is drawn from the grid, so the user sees what goes into
            // the file.
            grids_[i] = pageGrid(image);
            drawPixGrid(grids_[i], app_.palette().palette, pages_[i]);
        }
    }
    BlitPicture(*picFMS1, pages_[0]);
    BlitPicture(*picFMS2, pages_[1]);
}

void frmRoutePlan::choosePicture(PageSlot slot) {
    // The slot's numeric value is the index here, while the constructor filled boxes_ by loop
    // position. The two agree only as long as the first three entries of kPageSlots have the
    // values 0, 1 and 2.
    QLineEdit* box = boxes_[size_t(slot)];
    frmNDChange dialog(app_, slot, box->text(), this);
    dialog.exec();
    if (const std::optional<QString> file = dialog.choice())
        box->setText(*file);
}

bool frmRoutePlan::save() {
    if (!route_) {
        app_.message(this, kNoRoute, MsgExclamation);
        cmdRoute->setFocus();
        return false;
    }
    const std::optional<QString> name = planName(txtName->text());
    if (!name) {
        app_.message(this, kNoPlanName, MsgExclamation);
        txtName->setFocus();
        return false;
    }
    if (!app_.storable(*name, this)) {
        txtName->setFocus();
        return false;
    }
    QList<FlightPlanEntry> plans = app_.settings().Plans.entries();
    // Tested before the new plan is appended, so a list one short of kMaxPlans still takes it and
    // a list already at kMaxPlans does not.
    if (plans.size() >= kMaxPlans) {
        app_.message(this, kCatalogueFull, MsgExclamation, {QString::number(kMaxPlans)});
        return false;
    }
    FlightPlanEntry plan;
    plan.Name = *name;
    // A slot for which no picture was chosen goes in as an empty name.
    for (size_t i = 0; i < boxes_.size(); ++i)
        plan.slot(kPageSlots[i]) = boxes_[i]->text();
    // The same call names the pages in the preview labels, so the plan refers to the names the
    // user was shown.
    plan.Fms1 = pictureName(1);
    plan.Fms2 = pictureName(2);
    const QString paths[] = {platform::joinPath(app_.settings().BackupDir, plan.Fms1),
                             platform::joinPath(app_.settings().BackupDir, plan.Fms2)};
    // Both questions come before either page is written, so declining the second leaves the first
    // file untouched too. Any status but NoFile asks, which includes a file that is there but
    // could not be read.
    for (const QString& path : paths)
        if (readFile(path, 1, BeyondLimit::Ignored).status != ReadStatus::NoFile &&
            app_.message(this, kReplace, MsgQuestion | MsgYesNo, {platform::displayPath(path)}) !=
                Answer::Yes)
            return false;
    // The pages first: the catalogue never names a page that was not written.
    for (size_t i = 0; i < 2; ++i)
        if (!app_.messenger().reportWrite(
                writePixGrid(paths[i], app_.palette().header, grids_[i]), paths[i], this))
            return false;
    plans.append(plan);
    // plans is a local copy, so when this fails the new entry is dropped with it and addedRow_
    // keeps its former value.
    if (!app_.rewriteSettingsFile(plans, this))
        return false;
    // The plan was appended, so its row is the last one: with 12 plans before, the list now has 13
    // and the row is 12.
    addedRow_ = int(plans.size()) - 1;
    return true;
}

void frmRoutePlan::ok() {
    // After a failed save the dialog stays open with all that was entered, so the user can correct
    // it and press OK again.
    if (save())
        accept();
}
