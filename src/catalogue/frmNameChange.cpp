/*
 * Renames the editor's selected plan: setName() offers the present name for overtyping, and
 * store() hands the new one to the editor's renameSelected().
 */
#include "frmNameChange.h"

#include "frmFLPN.h"
#include "ui/Texts.h"

#include <QLineEdit>

namespace {
constexpr Text2 kCaption{u"ﾌﾗｲﾄﾌﾟﾗﾝ名称の変更", u"Change Flight Plan Name"};
}

frmNameChange::frmNameChange(frmFLPN& editor)
    : NameDialog(editor, "frmNameChange", kCaption, 4845) {
}

void frmNameChange::setName(const QString& name) {
    txtName->setText(name);
    txtName->setSelection(0, int(name.size()));
}

void frmNameChange::store(const QString& name) {
    editor_.renameSelected(name);
}
