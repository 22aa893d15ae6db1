#pragma once

#include "settings/Settings.h"

#include <QDialog>

#include <array>

class PlanListModel;
class QLabel;
class QKeyEvent;
class QLineEdit;
class QListView;
class QPushButton;
class TalmoApp;

// The flight plan editor. Works on EditPlans, a copy of the catalogue, until Update saves it.
// Its add, rename and picture dialogs give back what the user chose; the editor applies it.
class frmFLPN : public QDialog {
    Q_OBJECT
public:
    frmFLPN(TalmoApp& app, QWidget* parent);

    // The selected row of lstFLPN, or -1.
    int selectedRow() const;
    int rowCount() const;

    // The working copy, which lstFLPN shows.
    const QList<FlightPlanEntry>& editPlans() const;

    // Asks about pending changes, whichever way the window closes.
    void done(int result) override;

protected:
    // Enter presses the focused button, and nothing else.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Selects row (-1: none) and shows it.
    void selectRow(int row);

    // Shows the selected plan's slots and enables the controls that suit the selection.
    void showSelection();

    // Pending changes are shown by an enabled cmdUpdate.
    bool pendingChanges() const;
    void setPendingChanges(bool on);

    // Saves EditPlans when every slot is set; otherwise points at the first empty one. True when
    // the settings file was written.
    bool saveCatalogue();

    QLineEdit* slotBox(PageSlot slot) const { return boxes_[size_t(slot)]; }
    QPushButton* slotButton(PageSlot slot) const { return buttons_[size_t(slot)]; }

    void addPlan();
    void changeName();
    void deletePlan();
    void movePlan(int by);
    void choosePicture(PageSlot slot);
    // A plan was added or removed.
    void updateAddButton();

    // The working copy, which lstFLPN shows.
    PlanListModel* EditPlans;

    QLabel* lblFLPN;
    QListView* lstFLPN;
    QPushButton* cmdAdd;
    QPushButton* cmdDelete;
    QPushButton* cmdChange;
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    // Per slot, in slot order: txtSID to txtFMS2 and cmdSID to cmdFMS2.
    std::array<QLineEdit*, kPageSlots.size()> boxes_{};
    std::array<QPushButton*, kPageSlots.size()> buttons_{};
    QPushButton* cmdUpdate;
    QPushButton* cmdClose;

    TalmoApp& app_;
};
