/*
 * Drives the catalogue editor through its widgets and sets up the state it needs. The EditorTest
 * constructor writes a catalogue, loads it into the app and fills the picture store; only then can
 * open() show an editor on that app. names() reads the plans back and checks them against the rows
 * on the screen.
 */
#include "EditorFixture.h"

#include "support/Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTest>

void clickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr) << row;
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

QStringList rows(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

void onDialog(QAbstractButton* button, const std::function<void(QWidget*)>& act) {
    bool ran = false;
    // Set before the click, since click() doesn't return until a modal dialog has closed.
    whenModal([&](QWidget* w) {
        ran = true;
        act(w);
    });
    button->click();
    EXPECT_TRUE(ran);
    QWidget* left = QApplication::activeModalWidget();
    EXPECT_TRUE(left == nullptr || left == button->window()) << left->objectName().toStdString();
}

EditorTest::EditorTest() : app(prompter, install.dir.path()) {
    install.writeCatalogue(plans);
    EXPECT_TRUE(app.loadSettings(nullptr));
    app.normaliseLanguage();
    app.palette = InitPalette({}).set;
    // The byte tells plan and slot apart: plan 0 has 100 to 104, plan 1 starts at 105.
    for (int p = 0; p < plans.size(); ++p)
        for (PageSlot slot : kPageSlots)
            install.writeStorePix(plans[p].slot(slot), std::uint8_t(100 + 5 * p + int(slot)));
}

std::unique_ptr<frmFLPN> EditorTest::open() {
    auto editor = std::make_unique<frmFLPN>(app, nullptr);
    editor->show();
    QCoreApplication::processEvents();
    return editor;
}

QStringList EditorTest::names(const frmFLPN& editor) {
    QStringList out;
    for (const FlightPlanEntry& e : editor.EditPlans)
        out.append(e.Name);
    EXPECT_EQ(out, rows(editor.lstFLPN));
    return out;
}
