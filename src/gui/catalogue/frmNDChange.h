#pragma once

#include "gui/PictureBox.h"
#include "settings/Settings.h"

#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;
class TalmoApp;

// The picture chooser: one picture of the store for one slot of a plan, with a preview. It is
// given the slot and the slot's present file, and gives back the chosen file.
class frmNDChange : public QDialog {
    Q_OBJECT
public:
    frmNDChange(const TalmoApp& app, PageSlot slot, const QString& currentFile, QWidget* parent);

    // Selects the present file in the list, which previews it; an empty slot shows the blank
    // picture. Runs once, when the window first shows.
    void showCurrentFile();

    // The file chosen (a bare file name), or nothing: once the dialog has closed, what the slot
    // is to hold.
    const std::optional<QString>& choice() const { return choice_; }

    // The selected file's name, "" for none.
    QString selectedFile() const;

    // A file of the list was selected since the dialog opened or the last store or cancel.
    bool filePicked() const { return FilePicked; }

    // Cancel and Escape: closes without storing or asking.
    void reject() override;

protected:
    // The close box: asks whether to store a picked file.
    void closeEvent(QCloseEvent* event) override;

private:
    // Takes the selected file as the choice; false, after telling the user, when no file is
    // selected or the settings file cannot hold its name.
    bool StoreChoice();

    void preview();
    void ok();

    bool FilePicked = false;

    PictureBox* picND;
    QListWidget* filPIX;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    const TalmoApp& app_;
    const PageSlot slot_;
    const QString currentFile_;
    MemoryPicture picture_;
    std::optional<QString> choice_;
};
