#pragma once

#include "NameDialog.h"

// Asks for a new name of the editor's selected plan.
class frmNameChange : public NameDialog {
    Q_OBJECT
public:
    explicit frmNameChange(frmFLPN& editor);

    // Puts the present name into the text box, wholly selected.
    void setName(const QString& name);

protected:
    void store(const QString& name) override;
};
