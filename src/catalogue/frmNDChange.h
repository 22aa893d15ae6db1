#pragma once

#include "app/Settings.h"
#include "pix/PictureBox.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class frmFLPN;

// The picture chooser: one picture of the store for the editor's slot EditSlot of the selected
// plan, with a preview.
class frmNDChange : public QDialog {
    Q_OBJECT
public:
    explicit frmNDChange(frmFLPN& editor);

    // Selects the slot's present file in the list, which previews it; an empty slot shows the
    // blank picture. Runs once, when the window first shows.
    void showCurrentFile();

    // Writes the selected file into the editor's slot; false, after telling the user, when no file
    // is selected.
    bool StoreChoice();

    // The selected file's name, "" for none.
    QString selectedFile() const;

    // A file of the list was selected since the dialog opened or the last store or cancel.
    bool FilePicked = false;

    PictureBox* picND;
    QListWidget* filPIX;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Cancel and Escape: closes without storing or asking.
    void reject() override;

protected:
    // The close box: asks whether to store a picked file.
    void closeEvent(QCloseEvent* event) override;

private:
    void preview();
    void ok();

    frmFLPN& editor_;
    PageSlot slot_;
    MemoryPicture picture_;
};
