#pragma once

#include "NameDialog.h"

// Asks for the name of a new plan, which goes before the editor's selected plan, or at the end.
class frmAddPlan : public NameDialog {
    Q_OBJECT
public:
    explicit frmAddPlan(frmFLPN& editor);

protected:
    void store(const QString& name) override;
};
