/*
 * Shows the files of the picture store in a list, previews the selected one and hands the pick
 * back through choice(). Selecting a row runs preview, which draws the file and sets FilePicked;
 * OK and a Yes at the close box both go through StoreChoice, while Cancel drops the pick.
 * FilePicked is what makes closeEvent ask, so the paths that have already decided clear it first.
 */
#include "gui/catalogue/frmNDChange.h"

#include "core/Platform.h"
#include "core/Text.h"
#include "gui/Activation.h"
#include "gui/Captions.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/Twips.h"
#include "gui/Windows.h"
#include "settings/Catalogue.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr Text2 kCaption{u"画面変更(%1)", u"Change File(%1)"};
constexpr Text2 kNotSelected{u"ﾌｧｲﾙが選択されていません。", u"Not selected."};
constexpr Text2 kAskUpdate{u"更新しますか？", u"Do you want to update？"};

} // namespace

frmNDChange::frmNDChange(const TalmoApp& app, PageSlot slot, const QString& currentFile,
                         QWidget* parent)
    : QDialog(parent), app_(app), slot_(slot), currentFile_(currentFile),
      picture_(app.palette().palette) {
    setObjectName(QStringLiteral("frmNDChange"));
    makeFixedToolWindow(this, 4560, 3225);
    manageWindow(this);
    const bool en = app.english();
    setWindowTitle(kCaption.in(en, {slotName(slot_)}));

    picND = placed(new PictureBox(picture_, this), "picND", {120, 120, 2280, 2385});
    filPIX = placed(new QListWidget(this), "filPIX", {2520, 120, 1935, 2400});
    filPIX->setSelectionMode(QAbstractItemView::SingleSelection);
    filPIX->setUniformItemSizes(true);
    filPIX->addItems(listPixFiles(app.settings().BackupDir));
    // No current file until one is picked: the first arrow key then picks the first file.
    filPIX->setCurrentIndex(QModelIndex());
    cmdOK = placed(new QPushButton(QStringLiteral("OK"), this), "cmdOK", {2160, 2760, 1095, 375});
    cmdCancel =
        placed(new QPushButton(kCancelCaption.in(en), this), "cmdCancel", {3360, 2760, 1095, 375});
    cmdOK->setDefault(true);
    filPIX->setFocus();

    connect(filPIX, &QListWidget::itemSelectionChanged, this, &frmNDChange::preview);
    connect(cmdOK, &QPushButton::clicked, this, &frmNDChange::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNDChange::reject);
    // Waits for the first show because drawing the present file can bring up a message. The
    // selection signal is connected by then, so selecting the file is enough to preview it.
    onFirstShow(this, [this] { showCurrentFile(); });
}

QString frmNDChange::selectedFile() const {
    const QList<QListWidgetItem*> items = filPIX->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

void frmNDChange::showCurrentFile() {
    const QString& current = currentFile_;
    if (current.isEmpty()) {
        // With no row selected, no signal would draw anything, so the blank picture is drawn here.
        DrawPixFile(app_.prompter(), app_.english(), app_.palette(), {}, *picND, picture_);
        return;
    }
    // Names are compared exactly; a file no longer in the store leaves the blank picture.
    const QList<QListWidgetItem*> found =
        filPIX->findItems(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty())
        filPIX->setCurrentItem(found.first());
}

void frmNDChange::preview() {
    const QString file = selectedFile();
    // Losing the selection signals too; the last preview and FilePicked then stay as they are.
    if (file.isEmpty())
        return;
    DrawPixFile(app_.prompter(), app_.english(), app_.palette(),
                platform::joinPath(app_.settings().BackupDir, file), *picND, picture_);
    FilePicked = true;
}

bool frmNDChange::StoreChoice() {
    const QString file = selectedFile();
    if (file.isEmpty()) {
        app_.message(this, kNotSelected, MsgExclamation);
        return false;
    }
    if (!app_.storable(file, this)) {
        filPIX->setFocus();
        return false;
    }
    // Set only after both checks, so a refused name leaves an earlier choice in place.
    choice_ = file;
    return true;
}

void frmNDChange::ok() {
    if (!StoreChoice())
        return;
    // Cleared before accept, so that a close event raised by closing finds nothing to ask about.
    FilePicked = false;
    accept();
}

void frmNDChange::reject() {
    FilePicked = false;
    QDialog::reject();
}

void frmNDChange::closeEvent(QCloseEvent* event) {
    if (FilePicked && app_.message(this, kAskUpdate, MsgQuestion | MsgYesNo) == Answer::Yes)
        StoreChoice();
    // The base class closes a visible dialog through reject, so the result code is Rejected even
    // after a Yes; only choice() tells that a file was stored.
    QDialog::closeEvent(event);
}
