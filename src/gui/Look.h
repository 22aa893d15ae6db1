#pragma once

#include <QFont>
#include <QIcon>

// The font of the windows.
QFont uiFont();

// The fixed-pitch page font, drawn without anti-aliasing so that small pictures stay crisp.
QFont pageFont(int pointSize = 9);

// The program's icon, drawn in code: a small navigation display, at each of these sizes.
inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
QIcon appIcon();

class QPainter;
// Draws the icon at size x size pixels.
void drawAppIcon(QPainter& painter, int size);
// The same icon as an SVG document.
QByteArray appIconSvg();

// Sets what every window of the program shares: the font and the icon.
void applyLook();

class QPushButton;

// Makes the button's font smaller, as far as needed, for its caption to fit the designed size.
void fitCaption(QPushButton* button);
