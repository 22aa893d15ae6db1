#pragma once

#include "gui/PictureBox.h"
#include "gui/ProgressBar.h"
#include "pix/Conversion.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class ImageBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TalmoApp;

// Converts pictures of any common form and size to PIX pictures, many at once: the list of
// pictures (from the open dialog or dropped), the colour set, the fit, the target folder; for the
// chosen picture, the picture as it is beside the PIX it becomes.
class frmConvertPictures : public QDialog {
    Q_OBJECT
public:
    frmConvertPictures(const TalmoApp& app, QWidget* parent);

    // Adds the pictures at paths to the list, each once.
    void addPictures(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Picture {
        QString path;
        QString pixName;
        int width = 0, height = 0; // as the header gives; 0 when it could not be read
        bool fit = false;
    };

    void askPictures();
    void removeChosen();
    void browseFolder();
    void convertAll();
    // Shows the chosen picture and its PIX, and its fit.
    void showChosen();
    void setFit(bool on);
    int chosen() const;
    ColourSet colours() const;
    // Why a picture is not converted, in the current language.
    QString reason(PictureRead read, const Picture& p) const;
    void setResult(int row, const QString& text);

    QLabel* lblPictures;
    QTreeWidget* lstPictures;
    QPushButton* cmdAdd;
    QPushButton* cmdRemove;
    QGroupBox* fraColours;
    QRadioButton* optFull;
    QRadioButton* optReduced;
    QLabel* lblSource;
    QLabel* lblPix;
    PictureBox* picSource;
    PictureBox* picPix;
    QCheckBox* chkFit;
    QLabel* lblFolder;
    QLineEdit* txtFolder;
    QPushButton* cmdFolder;
    ImageBox* picPBar;
    QPushButton* cmdConvert;
    QPushButton* cmdClose;

    const TalmoApp& app_;
    std::vector<Picture> pictures_;
    MemoryPicture source_;
    MemoryPicture pix_;
    clsProgressBar progress_;
};
