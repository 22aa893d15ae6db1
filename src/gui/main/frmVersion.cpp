/*
 * Builds the version dialog in a single constructor. Each widget is made as a child of the dialog
 * and given its place and size through placed(), in the same unit that px() converts for the icon.
 * The language is read from the application once, while the constructor runs, and picks the texts
 * that have a Japanese and an English form. Nothing of the application is kept afterwards.
 */
#include "gui/main/frmVersion.h"

#include "core/Text.h"
#include "core/Version.h"
#include "gui/Look.h"
#include "gui/TalmoApp.h"
#include "gui/Twips.h"
#include "gui/Windows.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr Text2 kCaption{u"TALMO のﾊﾞｰｼﾞｮﾝ情報", u"Version Information of TALMO"};
constexpr Text2 kNotice{u"Copyright (C) 1997 TALMO 開発ﾁｰﾑ",
                        u"Copyright (C) 1997 The TALMO developers"};
constexpr Text2 kLicence{u"ﾗｲｾﾝｽ: MIT", u"License: MIT"};
constexpr Text2 kIconCredit{u"ｱｲｺﾝﾃﾞｻﾞｲﾝ: TALMO 開発ﾁｰﾑ", u"Icon design: The TALMO developers"};

// The families are tried in this order, and Qt takes the first one the system has.
QFont titleFont(int points) {
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("DejaVu Sans")});
    f.setPointSize(points);
    f.setBold(true);
    f.setItalic(true);
    return f;
}

// Changes just the text role of a copy of the label's palette, so its other colours stay as they
// were.
void darkBlue(QLabel* label) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 192));
    label->setPalette(pal);
}

} // namespace

frmVersion::frmVersion(const TalmoApp& app, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmVersion"));
    makeFixedToolWindow(this, 5070, 2145);
    manageWindow(this);
    const bool en = app.english();
    setWindowTitle(kCaption.in(en));

    // The box is 480 by 480 units and the pixmap is asked for at px(480), so the icon fills the
    // box without being scaled.
    imgIcon = placed(new QLabel(this), "imgIcon", {120, 120, 480, 480});
    imgIcon->setPixmap(appIcon().pixmap(px(480), px(480)));
    Label1 =
        placed(new QLabel(QStringLiteral("ND Page Tools"), this), "Label1", {1440, 120, 2175, 375});
    Label1->setFont(titleFont(12));
    Label2 = placed(new QLabel(QStringLiteral("TALMO"), this), "Label2", {960, 480, 3135, 495});
    Label2->setFont(titleFont(18));
    Label2->setAlignment(Qt::AlignCenter);
    Label3 = placed(new QLabel(QStringLiteral("Version ") + programVersion(), this), "Label3",
                    {2040, 1080, 1815, 255});
    Label6 = placed(new QLabel(kLicence.in(en), this), "Label6", {2040, 1320, 1815, 225});
    // Label4 and Label5 do not exist yet and keep the default text colour; a label added to this
    // list must be created above it.
    for (QLabel* l : {Label1, Label2, Label3, Label6})
        darkBlue(l);
    cmdOK = placed(new QPushButton(QStringLiteral("OK"), this), "cmdOK", {4200, 1080, 735, 375});
    cmdOK->setDefault(true);
    Line1 = placed(new QFrame(this), "Line1", {0, 1560, 5040, 30});
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Label4 = placed(new QLabel(kNotice.in(en), this), "Label4", {240, 1680, 4815, 255});
    Label5 = placed(new QLabel(kIconCredit.in(en), this), "Label5", {720, 1920, 3855, 255});

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}
