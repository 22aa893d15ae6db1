#include "gui/Prompter.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

Answer message(Prompter& prompter, bool english, QWidget* owner, const Text2& text, int style,
               std::initializer_list<QString> args) {
    return prompter.message(owner, text.in(english, args), style);
}

Answer QtPrompter::message(QWidget* owner, const QString& text, int style) {
    QMessageBox box(owner);
    box.setWindowTitle(QStringLiteral("TALMO"));
    box.setText(text);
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
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

namespace {

// The same dialog on every system, so that filters and case behave alike everywhere.
void prepare(QFileDialog& dialog, const QString& initialFolder) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!initialFolder.isEmpty())
        dialog.setDirectory(initialFolder);
}

// The dialog takes the last parenthesised group of a filter as its pattern, so the pattern goes
// there; with the details hidden the user reads the description alone. Extensions match without
// regard to case. Patterns are parted by ";", which the dialog reads as a space.
void setFileFilter(QFileDialog& dialog, const FileFilter& filter) {
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(filter.description + QStringLiteral(" (") +
                         QString(filter.pattern).replace(u';', u' ') + u')');
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
}

QString chosenPath(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : QDir::toNativeSeparators(files.first());
}

} // namespace

QString QtPrompter::ShowOpenDialog(QWidget* owner, const QString& title, const FileFilter& filter,
                                   const QString& initialFolder) {
    QFileDialog dialog(owner, title);
    prepare(dialog, initialFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    setFileFilter(dialog, filter);
    return chosenPath(dialog);
}

QString QtPrompter::ShowSaveDialog(QWidget* owner, const QString& title, const FileFilter& filter,
                                   const QString& initialFolder, const QString& initialName) {
    QFileDialog dialog(owner, title);
    prepare(dialog, initialFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    setFileFilter(dialog, filter);
    if (!initialName.isEmpty())
        dialog.selectFile(initialName);
    return chosenPath(dialog);
}

QString QtPrompter::BrowseForFolder(QWidget* owner) {
    QFileDialog dialog(owner, QString::fromUtf16(kFolderPickerTitle));
    prepare(dialog, QDir::homePath());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenPath(dialog);
}
