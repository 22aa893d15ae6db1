/*
 * Makes menu entries, separators and rule lines that belong to the menu or parent passed in, each
 * with an object name to find it by.
 */
#include "gui/Controls.h"

#include "core/Text.h"
#include "gui/Twips.h"

#include <QAction>
#include <QFrame>
#include <QMenu>

QAction* menuEntry(QMenu* menu, const char* name, const Text2& caption) {
    QAction* a = menu->addAction(caption.in(false));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QAction* menuLine(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QFrame* etchedLine(QWidget* parent, const char* name, int topTwips, int widthTwips,
                   const QColor& color) {
    auto* line = placed(new QFrame(parent), name, {0, topTwips, widthTwips, kTwipsPerPixel});
    // Without this the frame would fill no background and the Window colour set below would not
    // show.
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, color);
    line->setPalette(pal);
    return line;
}
