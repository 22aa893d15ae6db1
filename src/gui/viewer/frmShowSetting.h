#pragma once

#include "gui/PictureBox.h"
#include "settings/Settings.h"

#include <QDialog>

#include <array>

class TalmoApp;

// The current setting viewer: the five pictures installed in the panel folder, side by side.
class frmShowSetting : public QDialog {
    Q_OBJECT
public:
    frmShowSetting(const TalmoApp& app, QWidget* parent);

    // Reads the five installed pictures into the boxes, in slot order; a failing slot is told to
    // the user and shows the blank picture. Runs once, when the window first shows.
    void drawPictures();

private:
    const TalmoApp& app_;
    // One per box, in slot order; declared before the boxes that copy them.
    std::array<MemoryPicture, kPageSlots.size()> pictures_;
    // picSID to picFMS2, in slot order.
    std::array<PictureBox*, kPageSlots.size()> boxes_{};
};
