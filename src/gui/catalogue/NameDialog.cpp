/*
 * Builds a fixed-size name form and keeps it open until the typed name passes both tests or the
 * user cancels. The OK button is wired to ok() instead of accept(), so a refused name brings the
 * focus back to the box and leaves the typed text as it is. Only ok() writes name_, just before
 * accept(), and run() reads it only after an accepted exec(), so a cancelled run cannot hand back
 * a half-tested name.
 */
#include "gui/catalogue/NameDialog.h"

#include "core/Text.h"
#include "gui/Captions.h"
#include "gui/Look.h"
#include "gui/TalmoApp.h"
#include "gui/Twips.h"
#include "gui/Windows.h"
#include "settings/Catalogue.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr Text2 kName{u"FLIGHT PLAN 名称", u"FLIGHT PLAN NAME"};

} // namespace

NameDialog::NameDialog(const TalmoApp& app, const char* name, const Text2& caption, int widthTwips,
                       const QString& initialName, QWidget* parent)
    : QDialog(parent), app_(app) {
    setObjectName(QString::fromLatin1(name));
    makeFixedToolWindow(this, widthTwips, 735);
    manageWindow(this);
    const bool en = app.english();
    setWindowTitle(caption.in(en));

    lblName = placed(new QLabel(kName.in(en), this), "lblName", {120, 120, 1815, 255});
    txtName = placed(new QLineEdit(this), "txtName", {120, 360, 2535, 270});
    cmdOK = placed(new QPushButton(QStringLiteral("OK"), this), "cmdOK", {2880, 240, 855, 375});
    cmdCancel =
        placed(new QPushButton(kCancelCaption.in(en), this), "cmdCancel", {3840, 240, 855, 375});
    const QFont page = pageFont();
    lblName->setFont(page);
    txtName->setFont(page);
    lblName->setBuddy(txtName);
    cmdOK->setDefault(true);
    txtName->setText(initialName);
    // Must follow setText(), which drops any selection; the first key typed then replaces the
    // whole initial name.
    txtName->setSelection(0, int(initialName.size()));
    txtName->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &NameDialog::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> NameDialog::run() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return name_;
}

void NameDialog::ok() {
    const std::optional<QString> name = planName(txtName->text());
    if (!name) {
        app_.message(this, kNoPlanName, MsgExclamation);
        txtName->setFocus();
        return;
    }
    if (!app_.storable(*name, this)) {
        txtName->setFocus();
        return;
    }
    name_ = *name;
    accept();
}
