#pragma once

#include "gui/TalmoApp.h"
#include "gui/catalogue/frmFLPN.h"
#include "support/Fixtures.h"
#include "support/TestPrompter.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QAbstractButton;
class QAbstractItemView;
class QLineEdit;
class QPushButton;
class QWidget;

// The editor's text box and change button of slot (txtSID, cmdSID, ...).
QLineEdit* slotBox(const frmFLPN& editor, PageSlot slot);
QPushButton* slotButton(const frmFLPN& editor, PageSlot slot);

// Clicks row of list, as the user does.
void clickRow(QAbstractItemView* list, int row);

// The rows of list, top to bottom.
QStringList rows(const QAbstractItemView* list);

// Runs act on the dialog that the click of the editor's button opens, then checks that it closed.
void onDialog(QAbstractButton* button, const std::function<void(QWidget*)>& act);

// An installation with three plans whose pictures are in the store, and an application on it.
struct EditorTest : ::testing::Test {
    EditorTest();

    // Makes the catalogue hold these plans, in that language, and reads it again.
    void useCatalogue(const QList<FlightPlanEntry>& catalogue, const QString& language = {});

    // Builds the editor on the catalogue in app.settings and shows it, as the main window does.
    std::unique_ptr<frmFLPN> open();

    // The names of the editor's working copy, which are to be its list's rows.
    static QStringList names(const frmFLPN& editor);

    TestPrompter prompter;
    TestInstall install;
    TalmoApp app;
    QList<FlightPlanEntry> plans = {planOf("RJTT - RJCC", "a"), planOf("RJAA - ROAH", "b"),
                                    planOf("伊丹 - 新千歳", "c")};
};
