#pragma once

#include "fms/PageText.h"

#include <QString>
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TalmoApp;

// The file the FMS DATA window imports as it opens; none for the empty form.
struct ImportSource {
    enum Kind { None, Nav, Fsfs };
    Kind kind = None;
    QString path;
};

// The FMS DATA window: one flight plan in the fields of an FMS page, filled by hand or by an
// import as the window opens. Its page buttons hand the page text to the composer; it writes
// nothing outside itself. Modeless; it is deleted once closed.
class frmNAVData : public QWidget {
    Q_OBJECT
public:
    // Runs the import of source, telling its messages over composer, before the window shows.
    frmNAVData(const TalmoApp& app, const ImportSource& source, QWidget* composer);

    // What the fields hold; the memo's line breaks as CR LF.
    FmsData fields() const;
    // Fills the fields; each takes what fits within its limit.
    void setFields(const FmsData& data);

    QGroupBox* fraNAV;
    QLabel* lblFLPN;
    QLineEdit* txtFLPN;
    QLabel* lblDEP;
    QLineEdit* txtDEP;
    QLabel* lblDES;
    QLineEdit* txtDES;
    QLabel* lblAIRCRAFT;
    QLineEdit* txtAIRCRAFT;
    QLabel* lblDISTANCE;
    QLineEdit* txtDISTANCE;
    QLabel* lblETE;
    QLineEdit* txtETE;
    QLabel* lblCRSALT;
    QLineEdit* txtCRSALT;
    QLabel* lblCRSSPD;
    QLineEdit* txtCRSSPD;
    QLabel* lblMEMO;
    QPlainTextEdit* txtMEMO;
    QLabel* lblIDFREQ1;
    QLabel* lblIDFREQ2;
    QLabel* lblALTIT1;
    QLabel* lblALTIT2;
    QLabel* lblHDG;
    QLabel* lblHDG2;
    QLabel* lblDIS1;
    QLabel* lblDIS2;
    // Row r of the leg table, named "txtIDFREQ(r)" and so on.
    std::array<QLineEdit*, kLegRows> txtIDFREQ;
    std::array<QLineEdit*, kLegRows> txtALTIT;
    std::array<QLineEdit*, kLegRows> txtHDG;
    std::array<QLineEdit*, kLegRows> txtDIS;
    QPushButton* cmdPage1;
    QPushButton* cmdPage2;
    QPushButton* cmdClose;

signals:
    // A page button was pressed: the text of that page, lines ended by CR LF.
    void pastePage(const QString& text);
    // The window closed, however that came about.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void runImport(const ImportSource& source, QWidget* composer);

    const TalmoApp& app_;
};
