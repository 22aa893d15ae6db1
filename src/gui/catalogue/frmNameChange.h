#pragma once

#include "gui/catalogue/NameDialog.h"

// Asks for a new name of a plan; opens with the present name, wholly selected.
class frmNameChange : public NameDialog {
    Q_OBJECT
public:
    frmNameChange(const TalmoApp& app, const QString& name, QWidget* parent);
};
