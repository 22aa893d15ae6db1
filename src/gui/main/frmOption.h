#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class TalmoApp;

// The options dialog: the panel folder and the picture store folder. Accepted once both entries
// have been stored in the settings and the settings file.
class frmOption : public QDialog {
    Q_OBJECT
public:
    frmOption(TalmoApp& app, QWidget* parent);

private:
    QLabel* lblPanel;
    QLineEdit* txtPanel;
    QPushButton* cmdRefPanel;
    QLabel* lblBackup;
    QLineEdit* txtBackup;
    QPushButton* cmdRefBackup;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void browse(QLineEdit* box);
    // The folder setting box names, or nothing, after telling the user and selecting the entry,
    // when it names no usable folder.
    std::optional<QString> acceptedFolder(QLineEdit* box);
    void selectEntry(QLineEdit* box);
    void store();

    TalmoApp& app_;
};
