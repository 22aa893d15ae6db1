/*
 * Passes the entered name to insertPlan; without a selection selectedRow gives -1, and rowCount()
 * serves as the position after the last plan.
 */
#include "frmAddPlan.h"

#include "frmFLPN.h"
#include "ui/Texts.h"

namespace {
constexpr Text2 kCaption{u"ﾌﾗｲﾄﾌﾟﾗﾝの追加", u"Add Flight Plan"};
}

frmAddPlan::frmAddPlan(frmFLPN& editor) : NameDialog(editor, "frmAddPlan", kCaption, 4830) {
}

void frmAddPlan::store(const QString& name) {
    const int selected = editor_.selectedRow();
    editor_.insertPlan(selected < 0 ? editor_.rowCount() : selected, name);
}
