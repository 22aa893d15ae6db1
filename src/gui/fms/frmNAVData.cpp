#include "gui/fms/frmNAVData.h"

#include "core/Platform.h"
#include "core/Text.h"
#include "fms/Import.h"
#include "gui/Look.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/Twips.h"
#include "gui/Windows.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include <vector>

namespace {

constexpr Text2 kPage1{u"ﾍﾟｰｼﾞ１を貼り付け", u"Paste PAGE1"};
constexpr Text2 kPage2{u"ﾍﾟｰｼﾞ２を貼り付け", u"Paste PAGE2"};
constexpr Text2 kClose{u"閉じる", u"Close"};

constexpr Text2 kNotNav{u"NAVの出力データではありません。", u"This file isn't NAV output data."};
constexpr Text2 kNotAllRead{u"全てのデータを読み込めませんでした。", u"Can't read all data."};

constexpr int kFieldHeight = 270;

// The head block, in the frame: label, its place, field, its place and width, and its limit.
struct HeadField {
    QLabel* frmNAVData::*label;
    const char* labelName;
    const char* caption;
    int labelLeft, labelTop;
    QLineEdit* frmNAVData::*field;
    const char* fieldName;
    int left, top, width;
    int limit;
    QString FmsData::*data;
};

constexpr HeadField kHead[] = {
    {&frmNAVData::lblFLPN, "lblFLPN", "FLPN", 120, 285, &frmNAVData::txtFLPN, "txtFLPN", 600, 240,
     1455, limit::FLPN, &FmsData::FLPN},
    {&frmNAVData::lblDEP, "lblDEP", "DEP", 120, 645, &frmNAVData::txtDEP, "txtDEP", 480, 600, 855,
     limit::DEP, &FmsData::DEP},
    {&frmNAVData::lblDES, "lblDES", "DES", 1680, 645, &frmNAVData::txtDES, "txtDES", 2040, 600, 735,
     limit::DES, &FmsData::DES},
    {&frmNAVData::lblAIRCRAFT, "lblAIRCRAFT", "AIRCRAFT", 120, 1005, &frmNAVData::txtAIRCRAFT,
     "txtAIRCRAFT", 960, 960, 1455, limit::AIRCRAFT, &FmsData::AIRCRAFT},
    {&frmNAVData::lblDISTANCE, "lblDISTANCE", "DISTANCE", 120, 1350, &frmNAVData::txtDISTANCE,
     "txtDISTANCE", 960, 1320, 615, limit::DISTANCE, &FmsData::DISTANCE},
    {&frmNAVData::lblETE, "lblETE", "ETE", 1800, 1350, &frmNAVData::txtETE, "txtETE", 2160, 1320,
     615, limit::ETE, &FmsData::ETE},
    {&frmNAVData::lblCRSALT, "lblCRSALT", "CRS-ALT", 120, 1725, &frmNAVData::txtCRSALT, "txtCRSALT",
     840, 1680, 495, limit::CRSALT, &FmsData::CRSALT},
    {&frmNAVData::lblCRSSPD, "lblCRSSPD", "CRS-SPD", 1680, 1710, &frmNAVData::txtCRSSPD,
     "txtCRSSPD", 2400, 1680, 375, limit::CRSSPD, &FmsData::CRSSPD},
};

// The leg table: four arrays of fields in two columns, rows 0 to 8 on the left and 9 to 16 on
// the right, each column under its labels.
struct LegColumn {
    std::array<QLineEdit*, kLegRows> frmNAVData::*fields;
    const char* name;
    int width, leftX, rightX;
    int limit;
    QLabel* frmNAVData::*leftLabel;
    const char* leftLabelName;
    QLabel* frmNAVData::*rightLabel;
    const char* rightLabelName;
    const char* caption;
    std::array<QString, kLegRows> FmsData::*data;
};

constexpr LegColumn kLegs[] = {
    {&frmNAVData::txtIDFREQ, "txtIDFREQ", 975, 120, 3120, limit::IDFREQ, &frmNAVData::lblIDFREQ1,
     "lblIDFREQ1", &frmNAVData::lblIDFREQ2, "lblIDFREQ2", "ID/FREQ", &FmsData::IDFREQ},
    {&frmNAVData::txtALTIT, "txtALTIT", 615, 1200, 4200, limit::ALTIT, &frmNAVData::lblALTIT1,
     "lblALTIT1", &frmNAVData::lblALTIT2, "lblALTIT2", "ALTIT", &FmsData::ALTIT},
    {&frmNAVData::txtHDG, "txtHDG", 375, 1920, 4920, limit::HDG, &frmNAVData::lblHDG, "lblHDG",
     &frmNAVData::lblHDG2, "lblHDG2", "HDG", &FmsData::HDG},
    {&frmNAVData::txtDIS, "txtDIS", 495, 2400, 5400, limit::DIS, &frmNAVData::lblDIS1, "lblDIS1",
     &frmNAVData::lblDIS2, "lblDIS2", "DIS", &FmsData::DIS},
};
constexpr int kLegLabelTop = 2280, kFirstRowTop = 2520, kRowPitch = 360;

// A label at its designed place; it is sized once the frame's font is set.
QLabel* label(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(px(left), px(top));
    return l;
}

QLineEdit* field(QWidget* parent, const QString& name, const Twips& place, int limit) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    ::place(f, place);
    f->setMaxLength(limit);
    f->setTextMargins(0, 0, 0, 0);
    return f;
}

} // namespace

frmNAVData::frmNAVData(const TalmoApp& app, const ImportSource& source, QWidget* composer)
    : QWidget(composer), app_(app) {
    setObjectName(QStringLiteral("frmNAVData"));
    setAttribute(Qt::WA_DeleteOnClose);
    makeFixedToolWindow(this, 6375, 6720);
    const bool en = app.english();
    setWindowTitle(QStringLiteral("FMS DATA"));

    fraNAV =
        placed(new QGroupBox(QStringLiteral("FMS DATA"), this), "fraNAV", {120, 120, 6135, 5895});
    const QFont page = pageFont(9);
    for (const HeadField& h : kHead) {
        this->*h.label = label(fraNAV, h.labelName, h.caption, h.labelLeft, h.labelTop);
        this->*h.field = field(fraNAV, QString::fromLatin1(h.fieldName),
                               {h.left, h.top, h.width, kFieldHeight}, h.limit);
    }
    lblMEMO = label(fraNAV, "lblMEMO", "MEMO", 3645, 285);
    txtMEMO = placed(new QPlainTextEdit(fraNAV), "txtMEMO", {3600, 480, 2295, 1095});
    txtMEMO->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtMEMO->setTabChangesFocus(true);
    for (const LegColumn& c : kLegs) {
        this->*c.leftLabel = label(fraNAV, c.leftLabelName, c.caption, c.leftX, kLegLabelTop);
        this->*c.rightLabel = label(fraNAV, c.rightLabelName, c.caption, c.rightX, kLegLabelTop);
        for (int r = 0; r < kLegRows; ++r) {
            const bool left = r < kPage1Rows;
            const int top = kFirstRowTop + kRowPitch * (left ? r : r - kPage1Rows);
            (this->*c.fields)[size_t(r)] =
                field(fraNAV, QStringLiteral("%1(%2)").arg(QLatin1String(c.name)).arg(r),
                      {left ? c.leftX : c.rightX, top, c.width, kFieldHeight}, c.limit);
        }
    }
    for (QWidget* w : fraNAV->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->setFont(page);
        if (auto* l = qobject_cast<QLabel*>(w))
            l->adjustSize();
    }

    cmdPage1 = placed(new QPushButton(kPage1.in(en), this), "cmdPage1", {120, 6240, 1695, 375});
    cmdPage2 = placed(new QPushButton(kPage2.in(en), this), "cmdPage2", {1920, 6240, 1695, 375});
    cmdClose = placed(new QPushButton(kClose.in(en), this), "cmdClose", {4920, 6240, 1335, 375});
    for (QPushButton* b : {cmdPage1, cmdPage2, cmdClose})
        fitCaption(b);

    connect(cmdPage1, &QPushButton::clicked, this,
            [this] { emit pastePage(BuildPage1Text(fields())); });
    connect(cmdPage2, &QPushButton::clicked, this,
            [this] { emit pastePage(BuildPage2Text(fields())); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(Qt::Key_Escape, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, this, &QWidget::close);

    // Tab goes through the head block, the memo beside it, then the leg table row by row, the
    // left column (page 1) before the right, and the buttons.
    std::vector<QWidget*> order;
    for (const HeadField& h : kHead)
        order.push_back(this->*h.field);
    order.push_back(txtMEMO);
    for (int r = 0; r < kLegRows; ++r)
        for (const LegColumn& c : kLegs)
            order.push_back((this->*c.fields)[size_t(r)]);
    for (QWidget* b : {cmdPage1, cmdPage2, cmdClose})
        order.push_back(b);
    setFocusOrder(order);
    txtFLPN->setFocus();
    // Beside the composer that opens it, which has the keyboard again once it closes.
    manageWindow(this, Placement::beside(composer));

    runImport(source, composer);
}

void frmNAVData::runImport(const ImportSource& source, QWidget* composer) {
    if (source.kind == ImportSource::None)
        return;
    const ImportResult result = source.kind == ImportSource::Nav
                                    ? ReadNavPlan(source.path, navIniPath())
                                    : ReadFsfsReport(source.path);
    setFields(result.fields);
    for (const ImportNotice& n : result.notices) {
        switch (n.kind) {
        case ImportNotice::CantRead:
            app_.message(composer, kCantRead, MsgCritical, {platform::displayPath(n.path)});
            break;
        case ImportNotice::NotNavOutput:
            app_.message(composer, kNotNav, MsgExclamation);
            break;
        case ImportNotice::NotAllRead:
            app_.message(composer, kNotAllRead, MsgInformation);
            break;
        }
    }
}

FmsData frmNAVData::fields() const {
    FmsData d;
    for (const HeadField& h : kHead)
        d.*h.data = (this->*h.field)->text();
    for (const LegColumn& c : kLegs)
        for (int r = 0; r < kLegRows; ++r)
            (d.*c.data)[size_t(r)] = (this->*c.fields)[size_t(r)]->text();
    d.MEMO = toCrLf(txtMEMO->toPlainText());
    return d;
}

void frmNAVData::setFields(const FmsData& d) {
    for (const HeadField& h : kHead)
        (this->*h.field)->setText(d.*h.data);
    for (const LegColumn& c : kLegs)
        for (int r = 0; r < kLegRows; ++r)
            (this->*c.fields)[size_t(r)]->setText((d.*c.data)[size_t(r)]);
    txtMEMO->setPlainText(fromCrLf(d.MEMO));
}

void frmNAVData::closeEvent(QCloseEvent* event) {
    emit closed();
    QWidget::closeEvent(event);
}
