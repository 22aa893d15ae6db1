/*
 * Sets up and drives the whole program for window tests. The constructor fills the store and the
 * panel folder, start() writes the catalogue, builds the app and opens the main window, and the
 * remaining helpers find windows through its menus. start() has to come before menu() and
 * openComposer(), which need that window.
 */
#include "gui/main/ProgramFixture.h"
#include "support/FindControl.h"

#include "gui/main/Startup.h"
#include "support/Modal.h"

#include <QAction>
#include <QApplication>
#include <QTest>

ProgramTest::ProgramTest() {
    // Each plan's pictures get their own byte, 100 for the first plan and 101 for the second, and
    // the installed ones 57, so their contents tell them apart.
    for (int p = 0; p < plans.size(); ++p)
        for (PageSlot slot : kPageSlots)
            install.writeStorePix(plans[p].slot(slot), std::uint8_t(100 + p));
    for (PageSlot slot : kPageSlots)
        writeAll(platform::joinPath(install.panel, slotTargetName(slot)), pixBytes(57));
}

ProgramTest::~ProgramTest() {
    // The window goes first, while the app and the prompter it works with still exist.
    main.reset();
}

void ProgramTest::start(const QString& language) {
    install.writeCatalogue(plans, language);
    app = std::make_unique<TalmoApp>(*prompter_, install.dir.path());
    main = startUp(*app);
    ASSERT_TRUE(main);
    EXPECT_TRUE(becomesActive(main.get()));
}

QAction* ProgramTest::menu(const char* name) const {
    return control<QAction>(main.get(), name);
}

QWidget* ProgramTest::openComposer() {
    menu("MenuFMS")->trigger();
    QWidget* fms = nullptr;
    // The list of top-level widgets also holds hidden ones, so the name alone is not enough.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmFMS" && w->isVisible())
            fms = w;
    EXPECT_NE(fms, nullptr);
    return fms;
}

QWidget* ProgramTest::openDataWindow(QWidget* composer) {
    control<QAction>(composer, "MenuTemplate")->trigger();
    auto* data = composer->findChild<QWidget*>(QStringLiteral("frmNAVData"));
    EXPECT_NE(data, nullptr);
    return data;
}

bool becomesActive(const QWidget* w) {
    return waitFor([w] { return QApplication::activeWindow() == w; });
}

QStringList tabWalk(int limit) {
    QStringList names;
    QWidget* first = QApplication::focusWidget();
    if (!first)
        return names;
    QWidget* at = first;
    do {
        names.append(at->objectName());
        QTest::keyClick(at, Qt::Key_Tab);
        // Focus may settle into a ring that never returns to the first control; limit ends the
        // walk then.
        at = QApplication::focusWidget();
    } while (at && at != first && names.size() < limit);
    return names;
}
