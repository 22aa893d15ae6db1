/*
 * Opens the shared name dialog with an empty name, 4830 twips wide.
 */
#include "gui/catalogue/frmAddPlan.h"

#include "core/Text.h"

namespace {
constexpr Text2 kCaption{u"ﾌﾗｲﾄﾌﾟﾗﾝの追加", u"Add Flight Plan"};
}

frmAddPlan::frmAddPlan(const TalmoApp& app, QWidget* parent)
    : NameDialog(app, "frmAddPlan", kCaption, 4830, {}, parent) {
}
