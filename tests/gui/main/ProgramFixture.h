#pragma once

#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/main/frmMain.h"
#include "support/Fixtures.h"
#include "support/TestPrompter.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QAction;

// The program started on a test installation of two plans whose pictures are in the store and
// installed in the panel folder, so that every window opens without a message. Messages go to
// the test prompter, or to the real message boxes once useRealBoxes() is called first.
struct ProgramTest : ::testing::Test {
    ProgramTest();
    ~ProgramTest() override;

    // Makes the messages real message boxes.
    void useRealBoxes() { prompter_ = &realBoxes; }
    // Starts the program.
    void start(const QString& language = {});

    // The control or entry of window named name.
    template <class T> static T* child(const QWidget* window, const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* menu(const char* name) const;

    // The composer, opened from the main window's menu, and its FMS DATA window from its own.
    QWidget* openComposer();
    QWidget* openDataWindow(QWidget* composer);

    TestInstall install;
    TestPrompter prompter;
    QtPrompter realBoxes;
    QList<FlightPlanEntry> plans = {planOf("RJTT - RJCC", "a"), planOf("RJAA - ROAH", "b")};
    std::unique_ptr<TalmoApp> app;
    std::unique_ptr<frmMain> main;

private:
    Prompter* prompter_ = &prompter;
};

// Waits until w is the active window; true when it came to be.
bool becomesActive(const QWidget* w);

// The object names of the controls that Tab visits in the active window, from the focused one
// round to it again (at most limit steps).
QStringList tabWalk(int limit = 100);
