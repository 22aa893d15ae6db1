#pragma once

// Everything talmo-cli draws in a font: FMS pages and the preview sheet of a plan. The commands
// that call these need a window system (Command::drawsPages).
#include "core/Files.h"
#include "pix/Palette.h"
#include "pix/PixFile.h"

#include <QString>

#include <array>
#include <optional>

// Draws page text as the composer draws it and writes it as a PIX file at path (exactly there).
WriteStatus drawPagePix(const QString& text, const PixHeader& header, const QString& path);

// One slot of a preview sheet.
struct SheetSlot {
    QString label;    // the slot's name
    QString file;     // the picture's name as the plan holds it
    QString problem;  // empty, or why no picture is shown ("missing", ...)
    std::optional<PixGrid> picture;
};

// The five pictures side by side, each under its label and over its file name, a missing one
// marked, as PNG bytes; empty when they cannot be encoded.
QByteArray previewSheetPng(const std::array<SheetSlot, 5>& pictures, const Palette& palette);
