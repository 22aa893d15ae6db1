/*
 * Two constant tables describe the window's one-line fields: where each stands, how much it takes
 * and which FmsData member it edits. The constructor builds the widgets from them, and fields()
 * and setFields() walk the same tables, so a value moves between widget and data by index alone.
 * The memo stands outside the tables and has its line ends converted on the way in and out. A page
 * button reads the fields afresh, builds that page's text and emits it; the window keeps no
 * FmsData of its own.
 */
#include "gui/fms/frmNAVData.h"

#include "core/Text.h"
#include "gui/Captions.h"
#include "gui/Look.h"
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

// In twips, shared by the head fields and the leg cells.
constexpr int kFieldHeight = 270;

// The head block, in the frame: label, its place, field, its place and width, and its limit.
struct HeadField {
    const char* labelName;
    const char* caption;
    int labelLeft, labelTop;
    const char* fieldName;
    int left, top, width;
    int limit;
    // The member this field edits; it lets one loop read or fill the whole head block without
    // naming a member.
    QString FmsData::*data;
};

// Row i here belongs to head_[i], so the order of the rows is also the Tab order, and the first
// row takes the focus when the window opens.
constexpr HeadField kHead[] = {
    {"lblFLPN", "FLPN", 120, 285, "txtFLPN", 600, 240, 1455, limit::FLPN, &FmsData::FLPN},
    {"lblDEP", "DEP", 120, 645, "txtDEP", 480, 600, 855, limit::DEP, &FmsData::DEP},
    {"lblDES", "DES", 1680, 645, "txtDES", 2040, 600, 735, limit::DES, &FmsData::DES},
    {"lblAIRCRAFT", "AIRCRAFT", 120, 1005, "txtAIRCRAFT", 960, 960, 1455, limit::AIRCRAFT,
     &FmsData::AIRCRAFT},
    {"lblDISTANCE", "DISTANCE", 120, 1350, "txtDISTANCE", 960, 1320, 615, limit::DISTANCE,
     &FmsData::DISTANCE},
    {"lblETE", "ETE", 1800, 1350, "txtETE", 2160, 1320, 615, limit::ETE, &FmsData::ETE},
    {"lblCRSALT", "CRS-ALT", 120, 1725, "txtCRSALT", 840, 1680, 495, limit::CRSALT,
     &FmsData::CRSALT},
    {"lblCRSSPD", "CRS-SPD", 1680, 1710, "txtCRSSPD", 2400, 1680, 375, limit::CRSSPD,
     &FmsData::CRSSPD},
};
// The loops run over head_ but index kHead, so a differing length would read past the table or
// leave a field out.
static_assert(std::size(kHead) == frmNAVData::kHeadFields);

// The leg table: four arrays of fields in two columns, rows 0 to 8 on the left and 9 to 16 on
// the right, each column under its labels.
struct LegColumn {
    const char* name;
    // One width serves both sides; only the left edge differs between them.
    int width, leftX, rightX;
    int limit;
    const char* leftLabelName;
    const char* rightLabelName;
    const char* caption;
    // Points to the member's whole array; the row is picked after the pointer is applied to an
    // FmsData.
    std::array<QString, kLegRows> FmsData::*data;
};

constexpr LegColumn kLegs[] = {
    {"txtIDFREQ", 975, 120, 3120, limit::IDFREQ, "lblIDFREQ1", "lblIDFREQ2", "ID/FREQ",
     &FmsData::IDFREQ},
    {"txtALTIT", 615, 1200, 4200, limit::ALTIT, "lblALTIT1", "lblALTIT2", "ALTIT", &FmsData::ALTIT},
    {"txtHDG", 375, 1920, 4920, limit::HDG, "lblHDG", "lblHDG2", "HDG", &FmsData::HDG},
    {"txtDIS", 495, 2400, 5400, limit::DIS, "lblDIS1", "lblDIS2", "DIS", &FmsData::DIS},
};
static_assert(std::size(kLegs) == frmNAVData::kLegColumns);
// Row 0 stands at 2520 and row 8 at 2520 + 8 * 360 = 5400; row 9 starts again at 2520 on the
// right.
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
    // Also cuts text set by the program, so an overlong value passed to setFields() comes back
    // shortened from fields().
    f->setMaxLength(limit);
    f->setTextMargins(0, 0, 0, 0);
    return f;
}

} // namespace

frmNAVData::frmNAVData(const TalmoApp& app, const FmsData& data, QWidget* composer)
    : QWidget(composer) {
    setObjectName(QStringLiteral("frmNAVData"));
    // The window goes away by itself after closing, so whoever opened it must drop its pointer
    // when closed() arrives.
    setAttribute(Qt::WA_DeleteOnClose);
    makeFixedToolWindow(this, 6375, 6720);
    const bool en = app.english();
    setWindowTitle(QStringLiteral("FMS DATA"));

    auto* fraNAV =
        placed(new QGroupBox(QStringLiteral("FMS DATA"), this), "fraNAV", {120, 120, 6135, 5895});
    const QFont page = pageFont(9);
    for (size_t i = 0; i < head_.size(); ++i) {
        const HeadField& h = kHead[i];
        label(fraNAV, h.labelName, h.caption, h.labelLeft, h.labelTop);
        head_[i] = field(fraNAV, QString::fromLatin1(h.fieldName),
                         {h.left, h.top, h.width, kFieldHeight}, h.limit);
    }
    label(fraNAV, "lblMEMO", "MEMO", 3645, 285);
    txtMEMO = placed(new QPlainTextEdit(fraNAV), "txtMEMO", {3600, 480, 2295, 1095});
    // A long memo line scrolls instead of folding, so the breaks on screen are just those in the
    // text.
    txtMEMO->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Without this, Tab would be typed into the memo and the focus order set below would stop
    // there.
    txtMEMO->setTabChangesFocus(true);
    for (size_t c = 0; c < legs_.size(); ++c) {
        const LegColumn& column = kLegs[c];
        label(fraNAV, column.leftLabelName, column.caption, column.leftX, kLegLabelTop);
        label(fraNAV, column.rightLabelName, column.caption, column.rightX, kLegLabelTop);
        for (int r = 0; r < kLegRows; ++r) {
            const bool left = r < kPage1Rows;
            // The right column counts from its own top: r = 10 gives 2520 + 360 * (10 - 9) = 2880,
            // level with row 1.
            const int top = kFirstRowTop + kRowPitch * (left ? r : r - kPage1Rows);
            legs_[c][size_t(r)] =
                field(fraNAV, QStringLiteral("%1(%2)").arg(QLatin1String(column.name)).arg(r),
                      {left ? column.leftX : column.rightX, top, column.width, kFieldHeight},
                      column.limit);
        }
    }
    // Only direct children, so the inner parts of the memo are not visited by themselves. The font
    // comes before adjustSize(), which measures the caption with it.
    for (QWidget* w : fraNAV->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->setFont(page);
        if (auto* l = qobject_cast<QLabel*>(w))
            l->adjustSize();
    }

    auto* cmdPage1 =
        placed(new QPushButton(kPage1.in(en), this), "cmdPage1", {120, 6240, 1695, 375});
    auto* cmdPage2 =
        placed(new QPushButton(kPage2.in(en), this), "cmdPage2", {1920, 6240, 1695, 375});
    auto* cmdClose =
        placed(new QPushButton(kCloseCaption.in(en), this), "cmdClose", {4920, 6240, 1335, 375});
    for (QPushButton* b : {cmdPage1, cmdPage2, cmdClose})
        fitCaption(b);

    // The text is built at the click, so it holds whatever has been typed since the window opened.
    connect(cmdPage1, &QPushButton::clicked, this,
            [this] { emit pastePage(BuildPage1Text(fields())); });
    connect(cmdPage2, &QPushButton::clicked, this,
            [this] { emit pastePage(BuildPage2Text(fields())); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // This context lets Escape work from any field inside the window, but not from other windows
    // such as the composer.
    connect(new QShortcut(Qt::Key_Escape, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, this, &QWidget::close);

    // Tab goes through the head block, the memo beside it, then the leg table row by row, the
    // left column (page 1) before the right, and the buttons.
    std::vector<QWidget*> order(head_.begin(), head_.end());
    order.push_back(txtMEMO);
    // Rows form the outer loop, so Tab goes from ID/FREQ through ALTIT, HDG and DIS before it
    // moves down a row.
    for (size_t r = 0; r < size_t(kLegRows); ++r)
        for (const auto& column : legs_)
            order.push_back(column[r]);
    for (QWidget* b : {cmdPage1, cmdPage2, cmdClose})
        order.push_back(b);
    setFocusOrder(order);
    head_.front()->setFocus();
    // Beside the composer that opens it, which has the keyboard again once it closes.
    manageWindow(this, Placement::beside(composer));

    setFields(data);
}

// In the head loop, .* binds more loosely than [] and the dot, so the pointer is looked up first
// and then applied to d. The leg loop needs its parentheses for the same reason: without them [r]
// would apply to the pointer.
FmsData frmNAVData::fields() const {
    FmsData d;
    for (size_t i = 0; i < head_.size(); ++i)
        d.*kHead[i].data = head_[i]->text();
    for (size_t c = 0; c < legs_.size(); ++c)
        for (size_t r = 0; r < kLegRows; ++r)
            (d.*kLegs[c].data)[r] = legs_[c][r]->text();
    d.MEMO = toCrLf(txtMEMO->toPlainText());
    return d;
}

void frmNAVData::setFields(const FmsData& d) {
    for (size_t i = 0; i < head_.size(); ++i)
        head_[i]->setText(d.*kHead[i].data);
    for (size_t c = 0; c < legs_.size(); ++c)
        for (size_t r = 0; r < kLegRows; ++r)
            legs_[c][r]->setText((d.*kLegs[c].data)[r]);
    txtMEMO->setPlainText(fromCrLf(d.MEMO));
}

// The Close button and Escape both arrive here through close(). The signal goes out first, while
// the window and its fields still exist for the receivers.
void frmNAVData::closeEvent(QCloseEvent* event) {
    emit closed();
    QWidget::closeEvent(event);
}
