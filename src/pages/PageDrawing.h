#pragma once

// What talmo-cli asks of the page module (talmo_pages beside the program), which it opens only
// for a command that draws: one entry point, extern "C" talmoPageDrawing(), that gives a table
// of functions. Both sides are built from this header; the table's version tells a module of
// another build.
#include "pix/Palette.h"
#include "pix/PixFile.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

class QCoreApplication;

inline constexpr int kPageDrawingVersion = 2;

// One slot of a preview sheet.
struct SheetSlot {
    QString label;   // the slot's name
    QString file;    // the picture's name as the plan holds it
    QString problem; // empty, or why no picture is shown ("missing", ...)
    std::optional<PixGrid> picture;
};

struct PageDrawing {
    int version; // kPageDrawingVersion of the module's build
    // The application drawing needs, a QGuiApplication on the program's arguments; no other
    // application may exist while it is made.
    QCoreApplication* (*application)(int& argc, char** argv);
    // text drawn as a page (DrawPageText) as palette indices (pageGrid).
    PixGrid (*page)(const QString& text);
    // grid as an 8-bit PNG whose colours are palette; empty when it could not be encoded.
    QByteArray (*png)(const PixGrid& grid, const Palette& palette);
    // The five pictures side by side, each under its label and over its file name, a missing one
    // marked, as PNG bytes; empty when they cannot be encoded.
    QByteArray (*sheet)(const std::array<SheetSlot, 5>& pictures, const Palette& palette);
};

inline constexpr char kPageDrawingEntry[] = "talmoPageDrawing";
using PageDrawingEntry = const PageDrawing* (*)();

// path, with ".pix" added unless it ends in ".pix" or ".PIX" exactly.
inline QString withPixExtension(const QString& path) {
    if (path.endsWith(u".pix") || path.endsWith(u".PIX"))
        return path;
    return path + QStringLiteral(".pix");
}
