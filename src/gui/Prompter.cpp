#include "gui/Prompter.h"

#include "gui/Windows.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTreeView>

namespace {

// Room beside a window's title for the title bar's icon and buttons.
constexpr int kTitleBarRoom = 160;

// A message box is at least as wide as its title with the title bar's buttons, so that the window
// system need not cut the title. Once its icon and buttons are set, which lay the box out anew.
void fitTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

Answer message(Prompter& prompter, bool english, QWidget* owner, const Text2& text, int style,
               std::initializer_list<QString> args) {
    return prompter.message(owner, text.in(english, args), style);
}

Answer QtPrompter::message(QWidget* owner, const QString& text, int style) {
    QMessageBox box(owner);
    box.setWindowTitle(QStringLiteral("TALMO"));
    box.setText(text);
    manageWindow(&box, {}, owner);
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
        fitTitle(box);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    fitTitle(box);
    box.exec();
    return Answer::Ok;
}

namespace {

constexpr Text2 kFolderKind{u"フォルダ", u"Folder"};
constexpr Text2 kFileKind{u"ファイル", u"File"};
constexpr Text2 kSuffixKind{u"%1 ファイル", u"%1 File"};

// The file list's own words, the kind of each entry and its date, in the program's language
// rather than the system's.
class FileListWords : public QIdentityProxyModel {
public:
    FileListWords(bool english, QObject* parent)
        : QIdentityProxyModel(parent), english_(english),
          locale_(english ? QLocale(QLocale::English, QLocale::UnitedStates)
                          : QLocale(QLocale::Japanese, QLocale::Japan)) {}

    QVariant data(const QModelIndex& index, int role) const override {
        enum { Kind = 2, Date = 3 };
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != Kind && index.column() != Date))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (index.column() == Date)
            return locale_.toString(info.lastModified(), QLocale::ShortFormat);
        if (info.isDir())
            return kFolderKind.in(english_);
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? kFileKind.in(english_)
                                : kSuffixKind.in(english_, {suffix.toUpper()});
    }

private:
    bool english_;
    QLocale locale_;
};

// Each column of the list as wide as its content, once the folder is read.
void fitColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>();
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (!view || !files)
        return;
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [view] {
        view->header()->resizeSections(QHeaderView::ResizeToContents);
    });
}

// The same dialog on every system, so that filters and case behave alike everywhere.
void prepare(QFileDialog& dialog, const QString& initialFolder, bool english) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FileListWords(english, &dialog));
    fitColumns(dialog);
    if (!initialFolder.isEmpty())
        dialog.setDirectory(initialFolder);
    manageWindow(&dialog);
}

// The dialog takes the last parenthesised group of a filter as its pattern, so the pattern goes
// there; with the details hidden the user reads the description alone. Extensions match without
// regard to case. Patterns are parted by ";", which the dialog reads as a space.
void setFileFilter(QFileDialog& dialog, const FileFilter& filter, bool english) {
    constexpr Text2 kAllFiles{u"すべてのﾌｧｲﾙ(*.*)", u"All Files(*.*)"};
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    QStringList filters{filter.description + QStringLiteral(" (") +
                        QString(filter.pattern).replace(u';', u' ') + u')'};
    if (filter.allFiles)
        filters.append(kAllFiles.in(english) + QStringLiteral(" (*)"));
    dialog.setNameFilters(filters);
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
    prepare(dialog, initialFolder, english_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    setFileFilter(dialog, filter, english_);
    return chosenPath(dialog);
}

QString QtPrompter::ShowSaveDialog(QWidget* owner, const QString& title, const FileFilter& filter,
                                   const QString& initialFolder, const QString& initialName) {
    QFileDialog dialog(owner, title);
    prepare(dialog, initialFolder, english_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    setFileFilter(dialog, filter, english_);
    if (!initialName.isEmpty())
        dialog.selectFile(initialName);
    return chosenPath(dialog);
}

namespace {

// startFolder, or the nearest folder above it that exists; the home folder when none does.
QString existingFolder(const QString& startFolder) {
    QString folder = startFolder.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(
                                                             QDir(startFolder).absolutePath()));
    while (!folder.isEmpty()) {
        if (QFileInfo(folder).isDir())
            return folder;
        const QString up = QFileInfo(folder).path();
        if (up == folder)
            break;
        folder = up;
    }
    return QDir::homePath();
}

} // namespace

QString QtPrompter::BrowseForFolder(QWidget* owner, const QString& startFolder) {
    QFileDialog dialog(owner, QString::fromUtf16(kFolderPickerTitle));
    prepare(dialog, existingFolder(startFolder), english_);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenPath(dialog);
}
