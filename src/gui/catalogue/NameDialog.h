#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class TalmoApp;
struct Text2;

// The layout and the name test that the add and rename dialogs share. Enter is OK, Escape and
// the close box are Cancel.
class NameDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally: the tested name, without the spaces at its end, or nothing when
    // the user cancelled.
    std::optional<QString> run();

protected:
    // The name box opens with initialName, wholly selected.
    NameDialog(const TalmoApp& app, const char* name, const Text2& caption, int widthTwips,
               const QString& initialName, QWidget* parent);

private:
    // Refuses an empty name, or one the settings file cannot hold; otherwise takes it and closes.
    void ok();

    QLabel* lblName;
    QLineEdit* txtName;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    const TalmoApp& app_;
    QString name_;
};
