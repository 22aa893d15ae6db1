/*
 * Lets the user pick one picture file of the store folder and puts its name into a slot of the
 * editor. Selecting a row of the list runs preview(), which draws the file into the shared
 * picture_ and sets FilePicked. From there OK stores the name and accepts, Cancel drops the pick,
 * and the close box asks first when FilePicked is set. Both storing paths go through
 * StoreChoice().
 */
#include "frmNDChange.h"

#include "Catalogue.h"
#include "app/TalmoApp.h"
#include "frmFLPN.h"
#include "ui/Activation.h"
#include "ui/Platform.h"
#include "ui/Prompter.h"
#include "ui/Texts.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr Text2 kCaption{u"画面変更(%1)", u"Change File(%1)"};
constexpr Text2 kCancel{u"ｷｬﾝｾﾙ", u"Cancel"};
constexpr Text2 kNotSelected{u"ﾌｧｲﾙが選択されていません。", u"Not selected."};
constexpr Text2 kAskUpdate{u"更新しますか？", u"Do you want to update？"};

} // namespace

// The slot is read from EditSlot once, here, so a later change of EditSlot doesn't move an open
// dialog to another slot. A name slotNamed() doesn't know falls back to Sid.
frmNDChange::frmNDChange(frmFLPN& editor)
    : QDialog(&editor), editor_(editor), slot_(slotNamed(editor.EditSlot).value_or(PageSlot::Sid)),
      picture_(editor.app().palette.palette) {
    setObjectName(QStringLiteral("frmNDChange"));
    makeFixedToolWindow(this, 4560, 3225);
    const TalmoApp& app = editor.app();
    const bool en = app.english();
    setWindowTitle(kCaption.in(en).arg(slotName(slot_)));

    picND = placed(new PictureBox(picture_, this), "picND", {120, 120, 2280, 2385});
    filPIX = placed(new QListWidget(this), "filPIX", {2520, 120, 1935, 2400});
    filPIX->setSelectionMode(QAbstractItemView::SingleSelection);
    filPIX->setUniformItemSizes(true);
    filPIX->addItems(listPixFiles(app.settings.BackupDir));
    // No current file until one is picked: the first arrow key then picks the first file.
    filPIX->setCurrentIndex(QModelIndex());
    cmdOK = placed(new QPushButton(QStringLiteral("OK"), this), "cmdOK", {2160, 2760, 1095, 375});
    cmdCancel = placed(new QPushButton(kCancel.in(en), this), "cmdCancel", {3360, 2760, 1095, 375});
    cmdOK->setDefault(true);
    filPIX->setFocus();

    // Connected after the list is filled and its current row cleared, so that neither step can run
    // preview().
    connect(filPIX, &QListWidget::itemSelectionChanged, this, &frmNDChange::preview);
    connect(cmdOK, &QPushButton::clicked, this, &frmNDChange::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNDChange::reject);
    onFirstShow(this, [this] { showCurrentFile(); });
}

QString frmNDChange::selectedFile() const {
    const QList<QListWidgetItem*> items = filPIX->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

void frmNDChange::showCurrentFile() {
    const QString current = editor_.slotBox(slot_)->text();
    if (current.isEmpty()) {
        DrawPixFile(editor_.app(), {}, *picND, picture_);
        return;
    }
    // Names are compared exactly; a file no longer in the store leaves the blank picture.
    const QList<QListWidgetItem*> found =
        filPIX->findItems(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Making the item current selects it as well, so the drawing is done by preview() through the
    // selection signal, and FilePicked becomes true as it would for a click.
    if (!found.isEmpty())
        filPIX->setCurrentItem(found.first());
}

void frmNDChange::preview() {
    const QString file = selectedFile();
    // With nothing selected the last picture drawn and FilePicked stay as they are.
    if (file.isEmpty())
        return;
    DrawPixFile(editor_.app(), platform::joinPath(editor_.app().settings.BackupDir, file), *picND,
                picture_);
    FilePicked = true;
}

bool frmNDChange::StoreChoice() {
    const QString file = selectedFile();
    if (file.isEmpty()) {
        editor_.app().message(this, kNotSelected.ja, kNotSelected.en, MsgExclamation);
        return false;
    }
    // Only the bare file name goes into the slot; preview() shows that BackupDir is joined to it
    // when the file is drawn.
    editor_.storeSlot(slot_, file);
    return true;
}

void frmNDChange::ok() {
    // The dialog stays open after the "Not selected" message, so the user can pick a file and
    // press OK again.
    if (!StoreChoice())
        return;
    FilePicked = false;
    accept();
}

void frmNDChange::reject() {
    FilePicked = false;
    QDialog::reject();
}

void frmNDChange::closeEvent(QCloseEvent* event) {
    // The question has to come before QDialog::closeEvent(), which calls reject() on a visible
    // dialog, and reject() clears FilePicked. A file stored by Yes therefore still ends the dialog
    // with the Rejected result, where OK gives Accepted.
    if (FilePicked && editor_.app().message(this, kAskUpdate.ja, kAskUpdate.en,
                                            MsgQuestion | MsgYesNo) == int(Answer::Yes))
        StoreChoice();
    QDialog::closeEvent(event);
}
