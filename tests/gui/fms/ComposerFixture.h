#pragma once

#include "gui/TalmoApp.h"
#include "gui/fms/frmFMS.h"
#include "gui/main/frmMain.h"
#include "support/Fixtures.h"
#include "support/TestPrompter.h"

#include <gtest/gtest.h>

#include <memory>

// The program started on a test installation, with the composer opened from the main window.
struct ComposerTest : ::testing::Test {
    ComposerTest();
    ~ComposerTest() override;

    // Starts the program in language and opens the composer by its menu entry.
    frmFMS& open(const QString& language = {});

    // Draws txtEdit's text onto the page.
    void draw(const QString& boxText);

    // The page that DrawPageText makes of text.
    static QImage pageOf(const QString& text);

    // A file in the picture store.
    QString stored(const QString& name) const { return platform::joinPath(install.store, name); }

    TestInstall install;
    TestPrompter prompter;
    TalmoApp app{prompter, install.dir.path()};
    std::unique_ptr<frmMain> main;
    frmFMS* fms = nullptr;
    QByteArray oldWindir;
};
