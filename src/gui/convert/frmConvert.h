#pragma once

#include "gui/PictureBox.h"
#include "gui/ProgressBar.h"
#include "pix/BmpFile.h"

#include <QDialog>
#include <QString>

class ImageBox;
class QPushButton;
class TalmoApp;

// The bitmap converter: opens a 148 x 155 bitmap of 4 or 8 bits per pixel, shows it in its own
// colours and saves it as a PIX picture, into the picture store by default.
class frmConvert : public QDialog {
    Q_OBJECT
public:
    frmConvert(const TalmoApp& app, QWidget* parent);

    // Asks whether to save an unsaved picture, whichever way the window closes; the window stays
    // open only when the answer was Yes and the file could not be written.
    void done(int result) override;

    // The bitmap last read, the path last chosen, whether the picture waits to be saved, and the
    // progress bar of reading and writing.
    const BmpImage& bitmap() const { return image; }
    const QString& bmpPath() const { return BmpPath; }
    bool unsavedImage() const { return UnsavedImage; }
    const clsProgressBar& progressBar() const { return progress; }

private:
    // Asks for a bitmap and reads it; a bitmap that cannot be converted is told to the user and
    // leaves the window empty. A cancelled dialog changes nothing.
    void openBitmap();

    enum class Save { Written, Cancelled, Failed };
    // Asks for the PIX file and writes the picture, matched as ConvertMode says now. A failed
    // write is told to the user; the picture then still counts as unsaved.
    Save savePicture();

    // Shows the picture and waits for it to be saved.
    void showPicture();
    // Forgets the picture: the preview empty, nothing to save.
    void refuse();

    PictureBox* picND;
    QPushButton* cmdOpen;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
    ImageBox* picPBar;

    // The bitmap last read, the path last chosen, and whether the picture waits to be saved.
    BmpImage image;
    QString BmpPath;
    bool UnsavedImage = false;
    clsProgressBar progress;

    const TalmoApp& app_;
    MemoryPicture picture_;
};
