#pragma once

#include "fms/PageText.h"
#include "gui/PictureBox.h"
#include "settings/Settings.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TalmoApp;

// A new plan from a route in one step: the route's pages 1 and 2 drawn as FMS1 and FMS2 and
// saved into the picture store, SID, STAR and ILS chosen from the store or left empty, the plan
// added at the end of the catalogue. Accepted once the catalogue is saved.
class frmRoutePlan : public QDialog {
    Q_OBJECT
public:
    frmRoutePlan(TalmoApp& app, QWidget* parent);

    // Once accepted: the new plan's row, and whether it is to be installed now.
    int addedRow() const { return addedRow_; }
    bool setNow() const;

private:
    void browse();
    // Reads the route at path, telling its notices; true when it serves.
    bool readRoute(const QString& path);
    // Draws the pages of the route under the name typed, and names their files.
    void drawPages();
    void choosePicture(PageSlot slot);
    // Writes the pages and then the catalogue; false, after telling why, when it did not.
    bool save();
    void ok();

    QString typedName() const;
    QString pictureName(int page) const;

    QLabel* lblRoute;
    QLineEdit* txtRoute;
    QPushButton* cmdRoute;
    QLabel* lblName;
    QLineEdit* txtName;
    // SID, STAR and ILS, in slot order.
    std::array<QLabel*, 3> labels_{};
    std::array<QLineEdit*, 3> boxes_{};
    std::array<QPushButton*, 3> buttons_{};
    QLabel* lblFMS1;
    QLabel* lblFMS2;
    PictureBox* picFMS1;
    PictureBox* picFMS2;
    QCheckBox* chkSet;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    TalmoApp& app_;
    std::optional<FmsData> route_;
    QString proposed_; // the name proposed from the route, while the user has not typed another
    std::array<MemoryPicture, 2> pages_;
    std::array<PixGrid, 2> grids_{};
    int addedRow_ = -1;
};
