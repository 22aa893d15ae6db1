#pragma once

class QAction;
class QColor;
class QFrame;
class QMenu;
class QWidget;
struct Text2;

// Controls made as the windows are designed, each with its object name.

// An entry of menu with its Japanese caption; the window sets the English one.
QAction* menuEntry(QMenu* menu, const char* name, const Text2& caption);

// A separator of menu.
QAction* menuLine(QMenu* menu, const char* name);

// One line of an etched rule: a horizontal line one pixel high from x 0, widthTwips long.
QFrame* etchedLine(QWidget* parent, const char* name, int topTwips, int widthTwips,
                   const QColor& color);
