/*
 * Starts the program on a test installation, opens the composer through the main window's menu and
 * supplies the page image that tests compare with.
 */
#include "gui/fms/ComposerFixture.h"

#include "gui/main/Startup.h"
#include "pages/PageImage.h"
#include "support/FindControl.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>

ComposerTest::ComposerTest() {
    // NAV's settings file is looked for in the program folder of the test.
    oldWindir = qgetenv("windir");
    qputenv("windir", QFile::encodeName(install.dir.path()));
}

ComposerTest::~ComposerTest() {
    // As a member it would otherwise outlive this body, so the windows go while windir still names
    // the test's folder.
    main.reset();
    if (oldWindir.isEmpty())
        qunsetenv("windir");
    else
        qputenv("windir", oldWindir);
}

frmFMS& ComposerTest::open(const QString& language) {
    install.writeCatalogue({}, language);
    // startUp runs before the assignment destroys an earlier window, so tests that open twice
    // reset main first.
    main = startUp(app);
    EXPECT_TRUE(main);
    control<QAction>(main, "MenuFMS")->trigger();
    fms = main->composer();
    EXPECT_NE(fms, nullptr);
    return *fms;
}

void ComposerTest::draw(const QString& boxText) {
    control<QPlainTextEdit>(fms, "txtEdit")->setPlainText(boxText);
    control<QPushButton>(fms, "cmdSet")->click();
}

QImage ComposerTest::pageOf(const QString& text) {
    QImage page(kPixWidth, kPixHeight, QImage::Format_RGB32);
    DrawPageText(text, page);
    return page;
}
