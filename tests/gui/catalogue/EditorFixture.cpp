/*
 * Prepares an application with a catalogue and picture files for tests of the plan editor and
 * gives them ways to find its controls, click its rows and answer its dialogs. The constructor
 * loads settings, language and palette in that order, and open() then shows an editor on them.
 */
#include "gui/catalogue/EditorFixture.h"

#include "gui/catalogue/PlanListModel.h"
#include "support/FindControl.h"
#include "support/Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

QLineEdit* slotBox(const frmFLPN& editor, PageSlot slot) {
    return control<QLineEdit>(editor, QStringLiteral("txt") + slotName(slot));
}

QPushButton* slotButton(const frmFLPN& editor, PageSlot slot) {
    return control<QPushButton>(editor, QStringLiteral("cmd") + slotName(slot));
}

void clickRow(QAbstractItemView* list, int row) {
    const QModelIndex index = list->model()->index(row, 0);
    ASSERT_TRUE(index.isValid()) << row;
    // A row outside the visible part has no place in the viewport to click, so it is scrolled into
    // view before its rectangle is asked for.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

QStringList rows(const QAbstractItemView* list) {
    QStringList out;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        out.append(list->model()->index(i, 0).data().toString());
    return out;
}

void onDialog(QAbstractButton* button, const std::function<void(QWidget*)>& act) {
    onModal([button] { button->click(); }, act);
    // Once act is done, no dialog may remain open, except the window the button itself belongs to.
    QWidget* left = QApplication::activeModalWidget();
    EXPECT_TRUE(left == nullptr || left == button->window()) << left->objectName().toStdString();
}

EditorTest::EditorTest() : app(prompter, install.dir.path()) {
    install.writeCatalogue(plans);
    EXPECT_TRUE(app.loadSettings(nullptr));
    app.normaliseLanguage();
    app.initPalette(nullptr);
    // Gives the files different fill values, so a picture shows where it came from: the second
    // plan (p = 1) with a slot of value 2 gets 107.
    for (int p = 0; p < plans.size(); ++p)
        for (PageSlot slot : kPageSlots)
            install.writeStorePix(plans[p].slot(slot), std::uint8_t(100 + 5 * p + int(slot)));
}

// Writes no picture files for the new plans.
void EditorTest::useCatalogue(const QList<FlightPlanEntry>& catalogue, const QString& language) {
    install.writeCatalogue(catalogue, language);
    EXPECT_TRUE(app.loadSettings(nullptr));
}

std::unique_ptr<frmFLPN> EditorTest::open() {
    auto editor = std::make_unique<frmFLPN>(app, nullptr);
    editor->show();
    QCoreApplication::processEvents();
    return editor;
}

QStringList EditorTest::names(const frmFLPN& editor) {
    QStringList out;
    for (const FlightPlanEntry& e : editor.editPlans())
        out.append(e.Name);
    // Each call also checks that the list on screen agrees with the plans being edited.
    EXPECT_EQ(out, rows(control<QListView>(editor, "lstFLPN")));
    return out;
}
