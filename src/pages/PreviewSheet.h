#pragma once

// The preview sheet of a plan: its five pictures side by side, labelled, as talmo-cli show draws
// them.
#include "pages/PageDrawing.h"

QByteArray previewSheetPng(const std::array<SheetSlot, 5>& pictures, const Palette& palette);
