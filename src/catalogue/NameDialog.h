#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class frmFLPN;
struct Text2;

// The layout and the name test that the add and rename dialogs share. Enter is OK, Escape and
// the close box are Cancel.
class NameDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* lblName;
    QLineEdit* txtName;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    NameDialog(frmFLPN& editor, const char* name, const Text2& caption, int widthTwips);

    // Takes the tested name, without the spaces at its end, into the editor.
    virtual void store(const QString& name) = 0;

    frmFLPN& editor_;

private:
    // Refuses an empty name; otherwise stores it and closes.
    void ok();
};
