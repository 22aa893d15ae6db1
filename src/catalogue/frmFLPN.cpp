/*
 * Edits the plans in a working copy and writes them to the settings file on request. EditPlans and
 * the rows of lstFLPN run in parallel, so an insertion, removal, move or rename is made in both
 * and ends in selectRow, which calls showSelection to refresh the boxes and buttons. Edits also
 * enable cmdUpdate, whose enabled state is the record of unsaved changes. saveCatalogue checks and
 * writes the copy, and done asks about unsaved changes before the window closes.
 */
#include "frmFLPN.h"

#include "Catalogue.h"
#include "app/TalmoApp.h"
#include "frmAddPlan.h"
#include "frmNDChange.h"
#include "frmNameChange.h"
#include "ui/Activation.h"
#include "ui/Look.h"
#include "ui/Prompter.h"
#include "ui/Texts.h"
#include "ui/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr Text2 kCaption{u"ﾌﾗｲﾄﾌﾟﾗﾝの編集", u"Edit Flight Plan"};
constexpr Text2 kAdd{u"追加", u"Add"};
constexpr Text2 kDelete{u"削除", u"Delete"};
constexpr Text2 kChange{u"名称の変更", u"Change Name"};
constexpr Text2 kUp{u"上へ", u"Move Up"};
constexpr Text2 kDown{u"下へ", u"Move Down"};
constexpr Text2 kSlotChange{u"変更", u"Change"};
constexpr Text2 kUpdate{u"更新", u"Update"};
constexpr Text2 kClose{u"閉じる", u"Close"};
constexpr Text2 kAskUpdate{u"更新しますか？", u"Do you want to update?"};

// A slot's label, "SIDﾌｧｲﾙ" or "SID File".
QString slotLabel(PageSlot slot, bool en) {
    return slotName(slot) + (en ? QStringLiteral(" File") : QStringLiteral("ﾌｧｲﾙ"));
}

// The message of a slot that names no picture.
QString emptySlotText(PageSlot slot, bool en) {
    return en ? QStringLiteral("Input Error!")
              : slotName(slot) + QStringLiteral("ﾌｧｲﾙが未設定です");
}

// One slot row: the label's place, and the top of its text box and change button.
struct SlotRow {
    const char* label;
    const char* box;
    const char* button;
    int labelTop, top;
};

// The slot's number picks the row, so the rows must keep PageSlot's order; the constructor fills
// boxes_ and buttons_ by the same index.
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
    const bool en = app.english();
    setWindowTitle(kCaption.in(en));
    const QFont page = pageFont();

    lblFLPN =
        placed(new QLabel(QStringLiteral("FLIGHT PLAN"), this), "lblFLPN", {120, 120, 2895, 240});
    lstFLPN = placed(new QListWidget(this), "lstFLPN", {120, 360, 2895, 2400});
    lstFLPN->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line each: the list lays out thousands of plans without measuring every one.
    lstFLPN->setUniformItemSizes(true);
    lblFLPN->setBuddy(lstFLPN);
    cmdAdd = button(this, kAdd, en, "cmdAdd", {3120, 360, 1095, 375});
    cmdDelete = button(this, kDelete, en, "cmdDelete", {3120, 840, 1095, 375});
    cmdChange = button(this, kChange, en, "cmdChange", {3120, 1320, 1095, 375});
    cmdUp = button(this, kUp, en, "cmdUp", {3120, 1920, 1095, 375});
    cmdDown = button(this, kDown, en, "cmdDown", {3120, 2400, 1095, 375});

    std::array<QLabel*, kPageSlots.size()> labels{};
    for (PageSlot slot : kPageSlots) {
        const size_t i = size_t(slot);
        const SlotRow& r = kRows[i];
        labels[i] =
            placed(new QLabel(slotLabel(slot, en), this), r.label, {120, r.labelTop, 840, 240});
        boxes_[i] = placed(new QLineEdit(this), r.box, {960, r.top, 2415, 270});
        boxes_[i]->setReadOnly(true);
        boxes_[i]->setEnabled(false);
        buttons_[i] = button(this, kSlotChange, en, r.button, {3480, r.top, 735, 255});
        // slot is captured by value, as the loop variable is gone by the time the button is
        // pressed.
        connect(buttons_[i], &QPushButton::clicked, this, [this, slot] { choosePicture(slot); });
    }
    lblSID = labels[0];
    lblSTAR = labels[1];
    lblILS = labels[2];
    lblFMS1 = labels[3];
    lblFMS2 = labels[4];
    txtSID = boxes_[0];
    txtSTAR = boxes_[1];
    txtILS = boxes_[2];
    txtFMS1 = boxes_[3];
    txtFMS2 = boxes_[4];
    cmdSID = buttons_[0];
    cmdSTAR = buttons_[1];
    cmdILS = buttons_[2];
    cmdFMS1 = buttons_[3];
    cmdFMS2 = buttons_[4];
    lblFLPN->setFont(page);
    for (size_t i = 0; i < kPageSlots.size(); ++i) {
        labels[i]->setFont(page);
        boxes_[i]->setFont(page);
    }

    cmdUpdate = button(this, kUpdate, en, "cmdUpdate", {2160, 5040, 975, 375});
    cmdUpdate->setEnabled(false);
    cmdClose = button(this, kClose, en, "cmdClose", {3240, 5040, 975, 375});
    for (QPushButton* b : {cmdDelete, cmdUp, cmdDown})
        b->setEnabled(false);

    // Working on a copy lets the user drop all edits by closing without an update.
    EditPlans = app.settings.Plans;
    QStringList names;
    names.reserve(EditPlans.size());
    for (const FlightPlanEntry& e : EditPlans)
        names.append(e.Name);
    lstFLPN->addItems(names);
    // No current row either, also once the list has the focus: the first arrow key then selects
    // the first plan.
    lstFLPN->setCurrentIndex(QModelIndex());
    updateAddButton();

    // Connected after the list is filled, so building the rows can't trigger showSelection.
    connect(lstFLPN, &QListWidget::itemSelectionChanged, this, &frmFLPN::showSelection);
    connect(cmdAdd, &QPushButton::clicked, this, &frmFLPN::addPlan);
    connect(cmdChange, &QPushButton::clicked, this, &frmFLPN::changeName);
    connect(cmdDelete, &QPushButton::clicked, this, &frmFLPN::deletePlan);
    connect(cmdUp, &QPushButton::clicked, this, [this] { movePlan(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { movePlan(+1); });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmFLPN::saveCatalogue);
    // For the visible dialog, close leads through QDialog's reject to done, where unsaved changes
    // are asked about.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    onFirstShow(this, [this] { showSelection(); });
}

// Goes by the selection, not the current row, as a list can have a current row with nothing
// selected; the result is then -1.
int frmFLPN::selectedRow() const {
    const QList<QListWidgetItem*> items = lstFLPN->selectedItems();
    return items.isEmpty() ? -1 : lstFLPN->row(items.first());
}

int frmFLPN::rowCount() const {
    return lstFLPN->count();
}

// A negative row clears the selection. The list's signals are blocked so that showSelection runs
// once, by the direct call below, also when row was already selected and no signal would come.
void frmFLPN::selectRow(int row) {
    {
        const QSignalBlocker block(lstFLPN);
        if (row < 0) {
            lstFLPN->setCurrentIndex(QModelIndex());
            lstFLPN->clearSelection();
        } else {
            lstFLPN->setCurrentRow(row);
        }
    }
    showSelection();
}

void frmFLPN::showSelection() {
    const int row = selectedRow();
    const bool any = row >= 0 && row < EditPlans.size();
    for (PageSlot slot : kPageSlots) {
        const size_t i = size_t(slot);
        boxes_[i]->setText(any ? EditPlans[row].slot(slot) : QString());
        boxes_[i]->setEnabled(any);
        buttons_[i]->setEnabled(any);
    }
    cmdDelete->setEnabled(any);
    cmdChange->setEnabled(any);
    cmdUp->setEnabled(any && row > 0);
    cmdDown->setEnabled(any && row < rowCount() - 1);
}

// p runs from 0 to the number of plans, where the last value appends. The row is inserted with the
// list's signals blocked; selectRow then refreshes the window once, for the new plan.
void frmFLPN::insertPlan(int p, const QString& name) {
    FlightPlanEntry entry;
    entry.Name = name;
    EditPlans.insert(p, entry);
    {
        const QSignalBlocker block(lstFLPN);
        lstFLPN->insertItem(p, name);
    }
    selectRow(p);
    setPendingChanges(true);
    updateAddButton();
}

void frmFLPN::renameSelected(const QString& name) {
    const int i = selectedRow();
    if (i < 0)
        return;
    EditPlans[i].Name = name;
    lstFLPN->item(i)->setText(name);
    selectRow(i);
    setPendingChanges(true);
}

// The text box isn't filled here; showSelection does that once the dialog started by runDialog has
// closed.
void frmFLPN::storeSlot(PageSlot slot, const QString& file) {
    const int i = selectedRow();
    if (i < 0)
        return;
    EditPlans[i].slot(slot) = file;
    setPendingChanges(true);
}

bool frmFLPN::pendingChanges() const {
    return cmdUpdate->isEnabled();
}

void frmFLPN::setPendingChanges(bool on) {
    cmdUpdate->setEnabled(on);
}

void frmFLPN::updateAddButton() {
    // The settings file numbers plans with four digits: a plan beyond the last could not be saved.
    cmdAdd->setEnabled(rowCount() < kMaxPlans);
}

void frmFLPN::addPlan() {
    frmAddPlan dialog(*this);
    runDialog(dialog);
}

void frmFLPN::changeName() {
    const int i = selectedRow();
    if (i < 0)
        return;
    frmNameChange dialog(*this);
    dialog.setName(EditPlans[i].Name);
    runDialog(dialog);
}

void frmFLPN::deletePlan() {
    const int i = selectedRow();
    if (i < 0)
        return;
    setPendingChanges(true);
    EditPlans.remove(i);
    {
        const QSignalBlocker block(lstFLPN);
        // takeItem hands over ownership of the item, so it has to be deleted here.
        delete lstFLPN->takeItem(i);
    }
    selectRow(-1);
    updateAddButton();
}

void frmFLPN::movePlan(int by) {
    const int i = selectedRow();
    const int j = i + by;
    // i is tested on its own: with no selection it is -1, and a step of +1 would make j a valid 0.
    if (i < 0 || j < 0 || j >= rowCount())
        return;
    EditPlans.swapItemsAt(i, j);
    {
        const QSignalBlocker block(lstFLPN);
        // The item is taken out before it is put back, so j counts rows without it: moving A down
        // in A B C leaves B C, and inserting at 1 gives B A C, the same as the swap above.
        lstFLPN->insertItem(j, lstFLPN->takeItem(i));
    }
    selectRow(j);
    setPendingChanges(true);
}

void frmFLPN::choosePicture(PageSlot slot) {
    if (selectedRow() < 0)
        return;
    // Set before the dialog is built: it names the slot by text, which slotNamed can turn back
    // into a PageSlot.
    EditSlot = slotName(slot);
    frmNDChange dialog(*this);
    runDialog(dialog);
}

// exec returns once the dialog has closed, so the refresh shows what was changed meanwhile.
void frmFLPN::runDialog(QDialog& dialog) {
    dialog.exec();
    showSelection();
}

// Refuses to write while a slot of some plan is empty, and leads the user to the first one. On a
// false result cmdUpdate keeps its state, so the changes still count as unsaved.
bool frmFLPN::saveCatalogue() {
    if (const auto empty = firstEmptySlot(EditPlans)) {
        app_.message(this, emptySlotText(empty->slot, app_.english()), MsgExclamation);
        // The plan is selected first because showSelection enables the slot buttons, and a
        // disabled button can't take the focus.
        selectRow(empty->plan);
        slotButton(empty->slot)->setFocus();
        return false;
    }
    if (!app_.rewriteSettingsFile(EditPlans, this))
        return false;
    setPendingChanges(false);
    return true;
}

// The Close button, the close box and Escape come through here. The tests run in order: without
// changes no question is asked, No closes and drops the edits, and Yes closes only if
// saveCatalogue succeeds.
void frmFLPN::done(int result) {
    if (pendingChanges() &&
        app_.message(this, kAskUpdate.ja, kAskUpdate.en, MsgQuestion | MsgYesNo) ==
            int(Answer::Yes) &&
        !saveCatalogue()) {
        // Not saved: the window stays open with the edits, the first empty slot pointed at.
        return;
    }
    QDialog::done(result);
}

// Enter is used up here whether or not a button has the focus, so QDialog's own handling of it,
// which presses a default button, doesn't run.
void frmFLPN::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled())
            b->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
