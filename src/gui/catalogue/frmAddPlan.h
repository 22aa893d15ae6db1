#pragma once

#include "gui/catalogue/NameDialog.h"

// Asks for the name of a new plan.
class frmAddPlan : public NameDialog {
    Q_OBJECT
public:
    frmAddPlan(const TalmoApp& app, QWidget* parent);
};
