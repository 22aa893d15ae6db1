/*
 * Edits the panel and backup folders and stores them together. The boxes start with the current
 * settings, and browse only changes the text in a box; nothing is stored before store runs. There
 * each entry goes through acceptedFolder, and the dialog closes only when setFolders succeeds.
 */
#include "gui/main/frmOption.h"

#include "core/Text.h"
#include "gui/Captions.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/Twips.h"
#include "gui/Windows.h"
#include "settings/FolderEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr Text2 kCaption{u"ｵﾌﾟｼｮﾝ", u"Option"};
constexpr Text2 kPanel{u"ﾊﾟﾈﾙﾌｫﾙﾀﾞ", u"Panels Dir"};
constexpr Text2 kBackup{u"ﾊﾞｯｸｱｯﾌﾟﾌｫﾙﾀﾞ", u"Backup Dir"};
constexpr Text2 kRef{u"参照", u"Ref."};

} // namespace

frmOption::frmOption(TalmoApp& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("frmOption"));
    // In twips: the browse buttons and the cancel button both end at 5640 + 615 = 5280 + 975 =
    // 6255, within the width of 6330.
    makeFixedToolWindow(this, 6330, 1395);
    manageWindow(this);
    const bool en = app.english();
    setWindowTitle(kCaption.in(en));

    lblPanel = placed(new QLabel(kPanel.in(en), this), "lblPanel", {120, 150, 975, 255});
    txtPanel = placed(new QLineEdit(this), "txtPanel", {1320, 120, 4215, 270});
    cmdRefPanel = placed(new QPushButton(kRef.in(en), this), "cmdRefPanel", {5640, 120, 615, 255});
    lblBackup = placed(new QLabel(kBackup.in(en), this), "lblBackup", {120, 510, 1215, 255});
    txtBackup = placed(new QLineEdit(this), "txtBackup", {1320, 480, 4215, 270});
    cmdRefBackup =
        placed(new QPushButton(kRef.in(en), this), "cmdRefBackup", {5640, 480, 615, 255});
    cmdOK = placed(new QPushButton(QStringLiteral("OK"), this), "cmdOK", {4200, 960, 975, 375});
    cmdCancel =
        placed(new QPushButton(kCancelCaption.in(en), this), "cmdCancel", {5280, 960, 975, 375});
    cmdOK->setDefault(true);
    lblPanel->setBuddy(txtPanel);
    lblBackup->setBuddy(txtBackup);
    // Push buttons in a dialog are auto-default, so one with the focus would take Enter for
    // itself. With that off, Enter goes to OK.
    for (QPushButton* b : {cmdRefPanel, cmdRefBackup, cmdOK, cmdCancel})
        b->setAutoDefault(false);

    txtPanel->setText(app.settings().PanelDir);
    txtBackup->setText(app.settings().BackupDir);

    connect(cmdRefPanel, &QPushButton::clicked, this, [this] { browse(txtPanel); });
    connect(cmdRefBackup, &QPushButton::clicked, this, [this] { browse(txtBackup); });
    connect(cmdOK, &QPushButton::clicked, this, &frmOption::store);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmOption::browse(QLineEdit* box) {
    // At the folder the entry names now.
    const QString folder = app_.prompter().BrowseForFolder(this, folderSetting(box->text()));
    // An empty result means no folder was chosen, and the entry stays as typed.
    if (!folder.isEmpty())
        box->setText(folder);
}

// Returns the entry in the form folderSetting gives it, not as typed. On an error the user has
// been told and the box is selected, so the caller just returns.
std::optional<QString> frmOption::acceptedFolder(QLineEdit* box) {
    const FolderEntryError error = checkFolderEntry(box->text());
    if (error == FolderEntryError::None)
        return folderSetting(box->text());
    app_.message(this, folderEntryErrorText(error), MsgExclamation);
    selectEntry(box);
    return std::nullopt;
}

void frmOption::selectEntry(QLineEdit* box) {
    // With the whole entry selected, the next key typed replaces it.
    box->setFocus();
    box->selectAll();
}

void frmOption::store() {
    const std::optional<QString> panel = acceptedFolder(txtPanel);
    if (!panel)
        return;
    // Both entries must pass before setFolders is called, so a bad backup entry leaves the panel
    // folder unstored too. Panel is checked first, and only one error is shown at a time.
    const std::optional<QString> backup = acceptedFolder(txtBackup);
    if (!backup)
        return;
    // Reported on failure; the dialog then stays open with the entries as typed, a folder the
    // settings file cannot hold selected.
    QString refused;
    // The refused folder is matched by its text; if both entries name the same folder, the panel
    // box is selected. An empty refused means the failure was not tied to one entry, and the focus
    // stays put.
    if (app_.setFolders(*panel, *backup, this, &refused))
        accept();
    else if (!refused.isEmpty())
        selectEntry(refused == *panel ? txtPanel : txtBackup);
}
