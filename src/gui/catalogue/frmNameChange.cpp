/*
 * Adds no behaviour to NameDialog: the constructor only passes on a caption and the present name.
 */
#include "gui/catalogue/frmNameChange.h"

#include "core/Text.h"

namespace {
constexpr Text2 kCaption{u"ﾌﾗｲﾄﾌﾟﾗﾝ名称の変更", u"Change Flight Plan Name"};
}

frmNameChange::frmNameChange(const TalmoApp& app, const QString& name, QWidget* parent)
    : NameDialog(app, "frmNameChange", kCaption, 4845, name, parent) {
}
