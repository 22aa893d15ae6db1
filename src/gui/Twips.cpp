/*
 * Applies twip measures to widgets, rounded to the nearest pixel: 735 twips give (735 + 7) / 15 =
 * 49.
 */
#include "gui/Twips.h"

#include <QWidget>

void place(QWidget* w, const Twips& t) {
    w->setGeometry(t.rect());
}

void makeFixedToolWindow(QWidget* w, int widthTwips, int heightTwips) {
    w->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint);
    w->setFixedSize(px(widthTwips), px(heightTwips));
}
