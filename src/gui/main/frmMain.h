#pragma once

#include <QMainWindow>

#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class PlanNamesModel;
class TalmoApp;
class frmFMS;

// The main window: the catalogue's plans, the Set button that installs one, and the menus.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(TalmoApp& app);
    ~frmMain() override;

    // Sets the captions of the current language.
    void applyLanguage();

    // Refills the plan list from the catalogue; the first plan is selected.
    void fillPlans();

    // The folders were not found at start-up: Set stays disabled until the options are stored.
    void disableSet();

    // The composer while it is open.
    frmFMS* composer() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Installs the selected plan.
    void installSelected();

    // Opens the FMS composer once both folders are found; this window stays disabled while the
    // composer is open.
    void openComposer();

    // The plan the user means: the selected item, or the item whose name was typed; -1 for none.
    int chosenPlan() const;
    // Opens a window that needs both folders, modally, once they are found.
    template <class Dialog> void runGuarded();
    // Opens the window that makes a plan from a route once both folders are found, then installs
    // the new plan when it was asked to.
    void newPlanFromRoute();
    void showOptions();
    void mergePlans();
    void showVersion();

    QLabel* lblFPLN;
    QComboBox* cboFLPN;
    QPushButton* cmdSet;
    QPushButton* cmdExit;
    QFrame* Line1;
    QFrame* Line2;

    QMenu* MenuFile;
    QAction* MenuShow;
    QAction* MenuFLP;
    QAction* MenuLine1;
    QAction* MenuOption;
    QAction* MenuLine2;
    QAction* MenuQuit;
    QMenu* MenuTool;
    QAction* MenuFMS;
    QAction* MenuRoutePlan;
    QAction* MenuConvert;
    QAction* MenuLine3;
    QAction* MenuMerge;
    QMenu* MenuHelp;
    QAction* MenuVersion;

    TalmoApp& app_;
    PlanNamesModel* plans_; // what cboFLPN lists
    // A window of its own, so that disabling this one leaves it enabled; kept until it closes.
    std::unique_ptr<frmFMS> composer_;
};
