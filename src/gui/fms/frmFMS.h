#pragma once

#include "gui/ProgressBar.h"
#include "gui/fms/frmNAVData.h"

#include <QMainWindow>
#include <QPointer>

class ImageBox;
class QAction;
class QFrame;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class TalmoApp;

// A flight plan file to import into the FMS DATA window.
struct ImportSource {
    enum Kind { Nav, Fsfs, Plan }; // Plan: a route file of any format, told by its content
    Kind kind;
    QString path;
};

// The FMS composer: page text typed or pasted into txtEdit, drawn onto the page picture with
// "<<" and saved as a PIX file. It opens at most one FMS DATA window, which it closes as it
// closes. Modeless; whoever opened it is told through closed().
class frmFMS : public QMainWindow {
    Q_OBJECT
public:
    explicit frmFMS(TalmoApp& app);

    // The FMS DATA window while it is open; null once it has closed.
    frmNAVData* dataWindow() const { return data_; }

    // The page was drawn since it was last saved.
    bool pageChanged() const { return PageChanged; }

signals:
    // The composer closed: its closing steps have run.
    void closed();

protected:
    // The closing steps, however the window closes.
    void closeEvent(QCloseEvent* event) override;

private:
    // Draws the text of txtEdit onto the page, each of its line breaks ending a line.
    void drawPage();

    enum class Saved { Yes, Cancelled, Failed };
    // Asks for a file and saves the page there; a file that cannot be written is told.
    Saved savePage();

    // MenuTemplate and MenuFLP, which open the FMS DATA window.
    void setDataEntriesEnabled(bool on);
    // Asks for the file of kind, imports it and opens the FMS DATA window with what it filled.
    void importPlan(ImportSource::Kind kind);
    // Reads source; what the importer reports is told over this window first.
    FmsData runImport(const ImportSource& source);
    void openData(const FmsData& data);
    void pastePage(const QString& text);

    bool PageChanged = false;

    ImageBox* picND;
    QPushButton* cmdSet;
    QPlainTextEdit* txtEdit;
    ImageBox* picPBar;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
    QFrame* Line1;
    QFrame* Line2;

    QMenu* MenuFile;
    QAction* MenuTemplate;
    QMenu* MenuFLP;
    QAction* MenuNav;
    QAction* MenuFSFS;
    QAction* MenuPlan;
    QAction* MenuLine;
    QAction* MenuClose;

    TalmoApp& app_;
    clsProgressBar progress_;
    QPointer<frmNAVData> data_;
};
