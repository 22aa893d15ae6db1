/*
 * Edits a copy of the flight plan catalogue in a list, with a row of controls below it for each
 * picture slot. The buttons that add, rename or choose a picture ask through a modal dialog, apply
 * the answer to the list model, mark the copy as changed and refresh the controls through
 * showSelection(). Nothing reaches the settings until saveCatalogue() passes the copy on, either
 * from the Update button or from done() when the user agrees while closing.
 */
#include "gui/catalogue/frmFLPN.h"

#include "core/Text.h"
#include "gui/Activation.h"
#include "gui/Captions.h"
#include "gui/Look.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/Twips.h"
#include "gui/Windows.h"
#include "gui/catalogue/SlotCaptions.h"
#include "gui/catalogue/PlanListModel.h"
#include "gui/catalogue/frmAddPlan.h"
#include "gui/catalogue/frmNDChange.h"
#include "gui/catalogue/frmNameChange.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace {

constexpr Text2 kCaption{u"ﾌﾗｲﾄﾌﾟﾗﾝの編集", u"Edit Flight Plan"};
constexpr Text2 kAdd{u"追加", u"Add"};
constexpr Text2 kDelete{u"削除", u"Delete"};
constexpr Text2 kChange{u"名称の変更", u"Change Name"};
constexpr Text2 kUp{u"上へ", u"Move Up"};
constexpr Text2 kDown{u"下へ", u"Move Down"};
constexpr Text2 kUpdate{u"更新", u"Update"};
constexpr Text2 kAskUpdate{u"更新しますか？", u"Do you want to update?"};

// The message of a slot that names no picture; %1 is the slot's name.
constexpr Text2 kEmptySlot{u"%1ﾌｧｲﾙが未設定です", u"Input Error!"};

// One slot row: the label's place, and the top of its text box and change button.
struct SlotRow {
    const char* label;
    const char* box;
    const char* button;
    int labelTop, top;
};

// Indexed by the numeric value of the slot, so the rows must keep that order; a row out of place
// would give a slot the position and object names of another.
constexpr std::array<SlotRow, kPageSlots.size()> kRows{{
    {"lblSID", "txtSID", "cmdSID", 3045, 3000},
    {"lblSTAR", "txtSTAR", "cmdSTAR", 3405, 3360},
    {"lblILS", "txtILS", "cmdILS", 3780, 3720},
    {"lblFMS1", "txtFMS1", "cmdFMS1", 4125, 4080},
    {"lblFMS2", "txtFMS2", "cmdFMS2", 4485, 4440},
}};

QPushButton* button(QWidget* parent, const Text2& caption, bool en, const char* name,
                    const Twips& t) {
    auto* b = placed(new QPushButton(caption.in(en), parent), name, t);
    // No button is the default: Enter presses the one that has the focus (keyPressEvent).
    b->setAutoDefault(false);
    fitCaption(b);
    return b;
}

} // namespace

frmFLPN::frmFLPN(TalmoApp& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("frmFLPN"));
    makeFixedToolWindow(this, 4365, 5520);
    manageWindow(this);
    const bool en = app.english();
    setWindowTitle(kCaption.in(en));
    const QFont page = pageFont();

    lblFLPN =
        placed(new QLabel(QStringLiteral("FLIGHT PLAN"), this), "lblFLPN", {120, 120, 2895, 240});
    EditPlans = new PlanListModel(app.settings().Plans.entries(), this);
    lstFLPN = placed(new QListView(this), "lstFLPN", {120, 360, 2895, 2400});
    lstFLPN->setModel(EditPlans);
    lstFLPN->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line each: the list lays out thousands of plans without measuring every one.
    lstFLPN->setUniformItemSizes(true);
    lblFLPN->setBuddy(lstFLPN);
    cmdAdd = button(this, kAdd, en, "cmdAdd", {3120, 360, 1095, 375});
    cmdDelete = button(this, kDelete, en, "cmdDelete", {3120, 840, 1095, 375});
    cmdChange = button(this, kChange, en, "cmdChange", {3120, 1320, 1095, 375});
    cmdUp = button(this, kUp, en, "cmdUp", {3120, 1920, 1095, 375});
    cmdDown = button(this, kDown, en, "cmdDown", {3120, 2400, 1095, 375});

    lblFLPN->setFont(page);
    for (PageSlot slot : kPageSlots) {
        const size_t i = size_t(slot);
        const SlotRow& r = kRows[i];
        auto* label =
            placed(new QLabel(slotLabel(slot, en), this), r.label, {120, r.labelTop, 840, 240});
        label->setFont(page);
        boxes_[i] = placed(new QLineEdit(this), r.box, {960, r.top, 2415, 270});
        boxes_[i]->setReadOnly(true);
        boxes_[i]->setEnabled(false);
        boxes_[i]->setFont(page);
        buttons_[i] = button(this, kSlotChange, en, r.button, {3480, r.top, 735, 255});
        // The slot is captured by value, because the loop variable is gone by the time a click
        // arrives.
        connect(buttons_[i], &QPushButton::clicked, this, [this, slot] { choosePicture(slot); });
    }

    cmdUpdate = button(this, kUpdate, en, "cmdUpdate", {2160, 5040, 975, 375});
    cmdUpdate->setEnabled(false);
    cmdClose = button(this, kCloseCaption, en, "cmdClose", {3240, 5040, 975, 375});
    for (QPushButton* b : {cmdDelete, cmdUp, cmdDown})
        b->setEnabled(false);

    // No current row either, also once the list has the focus: the first arrow key then selects
    // the first plan.
    lstFLPN->setCurrentIndex(QModelIndex());
    updateAddButton();

    // Has to follow setModel(), which gives the view the selection model that sends this signal.
    connect(lstFLPN->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmFLPN::showSelection);
    connect(cmdAdd, &QPushButton::clicked, this, &frmFLPN::addPlan);
    connect(cmdChange, &QPushButton::clicked, this, &frmFLPN::changeName);
    connect(cmdDelete, &QPushButton::clicked, this, &frmFLPN::deletePlan);
    connect(cmdUp, &QPushButton::clicked, this, [this] { movePlan(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { movePlan(+1); });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmFLPN::saveCatalogue);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // With no row selected, this first run turns off cmdChange and the slot buttons, which were
    // created enabled.
    onFirstShow(this, [this] { showSelection(); });
}

int frmFLPN::selectedRow() const {
    const QModelIndexList rows = lstFLPN->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

int frmFLPN::rowCount() const {
    return EditPlans->rowCount();
}

const QList<FlightPlanEntry>& frmFLPN::editPlans() const {
    return EditPlans->plans();
}

void frmFLPN::selectRow(int row) {
    {
        QItemSelectionModel* selection = lstFLPN->selectionModel();
        // Blocking the selection model keeps showSelection() from running in the middle of the
        // change, but the view misses the signals too. That is why the scrolling, the repaint and
        // the refresh of the controls are asked for by hand here.
        const QSignalBlocker block(selection);
        const QModelIndex index = EditPlans->index(row);
        // Row -1 gives an invalid index, and clear() then drops the current row along with the
        // selection.
        if (!index.isValid()) {
            selection->clear();
        } else {
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
            lstFLPN->scrollTo(index);
        }
    }
    lstFLPN->viewport()->update();
    showSelection();
}

void frmFLPN::showSelection() {
    const int row = selectedRow();
    const bool any = EditPlans->working().contains(row);
    for (PageSlot slot : kPageSlots) {
        const size_t i = size_t(slot);
        // The plan list is indexed only when there is a selection, since row is -1 otherwise.
        boxes_[i]->setText(any ? EditPlans->plans()[row].slot(slot) : QString());
        boxes_[i]->setEnabled(any);
        buttons_[i]->setEnabled(any);
    }
    cmdDelete->setEnabled(any);
    cmdChange->setEnabled(any);
    // Of three plans, row 0 can only go down and row 2 only up; a lone plan fails both tests, as
    // neither 0 > 0 nor 0 < 0 holds.
    cmdUp->setEnabled(any && row > 0);
    cmdDown->setEnabled(any && row < rowCount() - 1);
}

bool frmFLPN::pendingChanges() const {
    // The button is the only record of unsaved edits, so changing its enabled state for any other
    // reason would alter what done() asks.
    return cmdUpdate->isEnabled();
}

void frmFLPN::setPendingChanges(bool on) {
    cmdUpdate->setEnabled(on);
}

void frmFLPN::updateAddButton() {
    cmdAdd->setEnabled(EditPlans->working().canAdd());
}

// Each dialog gives back what the user chose, and the selection display runs on the return, as
// on every activation.

void frmFLPN::addPlan() {
    frmAddPlan dialog(app_, this);
    if (const std::optional<QString> name = dialog.run()) {
        // With nothing selected, -1 is passed on and the model settles where the plan goes. A
        // negative result means that no plan was inserted, so the selection and the pending state
        // stay as they were.
        const int row = EditPlans->insertBefore(selectedRow(), *name);
        if (row >= 0) {
            selectRow(row);
            setPendingChanges(true);
        }
        updateAddButton();
    }
    showSelection();
}

void frmFLPN::changeName() {
    const int row = selectedRow();
    if (row < 0)
        return;
    frmNameChange dialog(app_, EditPlans->plans()[row].Name, this);
    if (const std::optional<QString> name = dialog.run()) {
        EditPlans->rename(row, *name);
        selectRow(row);
        setPendingChanges(true);
    }
    showSelection();
}

void frmFLPN::deletePlan() {
    const int row = selectedRow();
    if (row < 0)
        return;
    setPendingChanges(true);
    EditPlans->remove(row);
    // Qt moves the selection to a neighbour when the current row is removed. Clearing it turns
    // cmdDelete off, so deleting another plan takes a new selection first.
    selectRow(-1);
    updateAddButton();
}

void frmFLPN::movePlan(int by) {
    const int row = selectedRow();
    // The model returns the row it was given when the move cannot be made; the copy is then not
    // marked as changed.
    const int to = EditPlans->move(row, by);
    if (to == row)
        return;
    selectRow(to);
    setPendingChanges(true);
}

void frmFLPN::choosePicture(PageSlot slot) {
    const int row = selectedRow();
    if (row < 0)
        return;
    frmNDChange dialog(app_, slot, EditPlans->plans()[row].slot(slot), this);
    dialog.exec();
    // The result of exec() is ignored, as choice() alone says whether a file was taken. Without
    // one, the slot and the pending state are left alone.
    if (const std::optional<QString> file = dialog.choice()) {
        EditPlans->setSlot(row, slot, *file);
        setPendingChanges(true);
    }
    showSelection();
}

bool frmFLPN::saveCatalogue() {
    // The whole copy is checked before anything is written, so one empty slot in any plan stops
    // the save.
    if (const auto empty = EditPlans->working().firstEmptySlot()) {
        app_.message(this, kEmptySlot, MsgExclamation, {slotName(empty->slot)});
        selectRow(empty->plan);
        // Comes after selectRow(), which enables the button by showing the plan; Qt gives no focus
        // to a disabled widget.
        slotButton(empty->slot)->setFocus();
        return false;
    }
    // On failure cmdUpdate stays enabled, so the edits still count as pending: the user can try
    // again, and closing asks once more.
    if (!app_.rewriteSettingsFile(EditPlans->plans(), this))
        return false;
    setPendingChanges(false);
    return true;
}

void frmFLPN::done(int result) {
    // The tests run from left to right: without pending edits no question is asked, and a save is
    // tried only after Yes. Any other answer goes on to close the window and drops the edits.
    if (pendingChanges() && app_.message(this, kAskUpdate, MsgQuestion | MsgYesNo) == Answer::Yes &&
        !saveCatalogue()) {
        // Not saved: the window stays open with the edits, the first empty slot pointed at.
        return;
    }
    QDialog::done(result);
}

void frmFLPN::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The event filter that manageWindow() puts on the buttons already takes plain Enter
        // there. This catches what gets past it, such as Enter with a modifier key held.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled())
            b->click();
        // Enter ends here even when no button took it, since QDialog would otherwise look for a
        // default button to press.
        return;
    }
    QDialog::keyPressEvent(event);
}
