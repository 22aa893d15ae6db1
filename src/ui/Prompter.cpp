/*
 * Shows a modal Qt message box for a style number and turns the button pressed into an Answer.
 */
#include "Prompter.h"

#include <QMessageBox>

Answer QtPrompter::message(QWidget* owner, const QString& text, int style) {
    QMessageBox box(owner);
    box.setWindowTitle(QStringLiteral("TALMO"));
    box.setText(text);
    // Bits 4 to 6 select the icon and the low four bits the buttons: 36 is 32 + 4, a question with
    // Yes and No.
    switch (style & 0x70) {
    case MsgCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    if ((style & 0x0F) == MsgYesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape or closing the box counts as No.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}
