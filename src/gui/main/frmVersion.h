/*
 * Declares a dialog whose child widgets are created once, in the constructor, and deleted by Qt
 * together with the dialog that owns them.
 */
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QFrame;
class TalmoApp;

// The version dialog.
class frmVersion : public QDialog {
    Q_OBJECT
public:
    frmVersion(const TalmoApp& app, QWidget* parent);

private:
    QLabel* imgIcon;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label6; // the licence, under the version
    QPushButton* cmdOK;
    QFrame* Line1;
    QLabel* Label4;
    QLabel* Label5;
};
