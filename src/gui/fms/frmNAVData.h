#pragma once

#include "fms/PageText.h"

#include <QString>
#include <QWidget>

#include <array>

class QPlainTextEdit;
class QLineEdit;
class TalmoApp;

// The FMS DATA window: one flight plan in the fields of an FMS page, filled by hand or with what
// the composer imported. Its page buttons hand the page text to the composer; it writes nothing
// outside itself. Modeless; it is deleted once closed.
class frmNAVData : public QWidget {
    Q_OBJECT
public:
    // Shows data in the fields, each taking what fits within its limit.
    frmNAVData(const TalmoApp& app, const FmsData& data, QWidget* composer);

    // What the fields hold; the memo's line breaks as CR LF.
    FmsData fields() const;

    // The fields of the head block and the columns of the leg table.
    static constexpr int kHeadFields = 8;
    static constexpr int kLegColumns = 4;

signals:
    // A page button was pressed: the text of that page, lines ended by CR LF.
    void pastePage(const QString& text);
    // The window closed, however that came about.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setFields(const FmsData& data);

    // txtFLPN to txtCRSSPD, and row r of each leg column ("txtIDFREQ(r)" and so on).
    std::array<QLineEdit*, kHeadFields> head_{};
    std::array<std::array<QLineEdit*, kLegRows>, kLegColumns> legs_{};
    QPlainTextEdit* txtMEMO;
};
