#include "gui/main/ProgramFixture.h"
#include "support/FindControl.h"
#include "support/Modal.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Run under a window manager (with-window-manager.sh), where the window system decides which
// window has the keyboard once a dialog closes.
namespace {

using WindowManagerTest = ProgramTest;

// w has the keyboard, and keeps it once the window system has settled.
bool keepsKeyboard(const QWidget* w) {
    if (!becomesActive(w))
        return false;
    QTest::qWait(150);
    return QApplication::activeWindow() == w;
}

// Each dialog of the composer, and its FMS DATA window, closed 20 times: every time the composer
// has the keyboard again, on the control that had it, not the main window disabled behind it.
TEST_F(WindowManagerTest, TheKeyboardGoesBackToTheComposerAfterEachOfItsDialogs) {
    useRealBoxes();
    start(QStringLiteral("ENGLISH"));
    QWidget* fms = openComposer();
    ASSERT_TRUE(fms && keepsKeyboard(fms));
    int saved = 0;
    const struct {
        const char* name;
        std::function<void()> openAndClose;
    } cases[] = {
        {"Open Flight Plan cancelled",
         [&] {
             whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
             control<QAction>(fms, "MenuNav")->trigger();
         }},
        {"Save cancelled",
         [&] {
             whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
             control<QPushButton>(fms, "cmdSave")->click();
         }},
        {"Save written",
         [&] {
             const QString path =
                 platform::joinPath(install.store, QStringLiteral("page%1.pix").arg(++saved));
             whenModal<QFileDialog>([&](QFileDialog* d) {
                 auto* name = control<QLineEdit>(d, "fileNameEdit");
                 name->setText(path);
                 QTest::keyClick(name, Qt::Key_Return);
             });
             control<QPushButton>(fms, "cmdSave")->click();
             EXPECT_TRUE(QFile::exists(path));
         }},
        {"FMS DATA closed",
         [&] {
             QWidget* data = openDataWindow(fms);
             ASSERT_TRUE(data && keepsKeyboard(data));
             control<QPushButton>(data, "cmdClose")->click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* focus = control<QPlainTextEdit>(fms, "txtEdit");
        int back = 0;
        for (int i = 0; i < 20; ++i) {
            focus->setFocus();
            c.openAndClose();
            if (keepsKeyboard(fms) && QApplication::focusWidget() == focus)
                ++back;
        }
        EXPECT_EQ(back, 20);
    }
    fms->close();
}

} // namespace

namespace {

TEST_F(WindowManagerTest, DialogsOpenOverTheMainWindowInEveryRun) {
    useRealBoxes();
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        main.reset();
        app.reset();
        start();
        // Centred, but for the frames: a tool window's title bar is not the main window's.
        const auto over = [&](QWidget* w, QWidget* opener) {
            const QPoint off = w->geometry().center() - opener->geometry().center();
            EXPECT_TRUE(std::abs(off.x()) <= 2 && std::abs(off.y()) <= 12)
                << w->metaObject()->className() << " off by " << off.x() << "," << off.y();
        };
        onModal([&] { menu("MenuOption")->trigger(); },
                [&](QWidget* options) {
                    over(options, main.get());
                    whenModal<QFileDialog>([&](QFileDialog* d) {
                        over(d, options);
                        d->reject();
                    });
                    control<QPushButton>(options, "cmdRefPanel")->click();
                    qobject_cast<QDialog*>(options)->reject();
                });
        onModal([&] { menu("MenuMerge")->trigger(); },
                [&](QWidget* d) {
                    over(d, main.get());
                    qobject_cast<QDialog*>(d)->reject();
                });
    }
}

} // namespace
