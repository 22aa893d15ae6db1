#include "gui/main/ProgramFixture.h"
#include "gui/Windows.h"
#include "support/Modal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// Run on a screen of 1280 x 1024 device pixels at the scale that QT_SCALE_FACTOR gives.
namespace {

struct PlacementTest : ProgramTest {
    QRect room() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // w lies within the screen; its frame as it is shown.
    QRect within(const QWidget* w) const {
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(room().contains(frame))
            << w->objectName().toStdString() << " at " << frame.x() << "," << frame.y() << " "
            << frame.width() << "x" << frame.height() << " on " << room().width() << "x"
            << room().height();
        return frame;
    }

    // Whether w, of this size with its frame, fits the screen where its description puts it.
    bool fits(const QRect& wanted) const { return room().contains(wanted); }
};

TEST(KeptWithin, MovesAFrameIntoTheRoomAsLittleAsItCan) {
    const QRect room(0, 0, 640, 512);
    const struct {
        QPoint wanted;
        QSize size;
        QPoint kept;
    } cases[] = {
        {{10, 20}, {100, 100}, {10, 20}},     // inside: stays
        {{600, 498}, {100, 100}, {540, 412}}, // past the right and bottom edges
        {{-30, -5}, {100, 100}, {0, 0}},      // past the left and top edges
        {{100, 100}, {700, 600}, {0, 0}},     // larger than the room: its top left inside
        {{540, 412}, {100, 100}, {540, 412}}, // touching the edges from inside
    };
    for (const auto& c : cases)
        EXPECT_EQ(keptWithin(room, c.wanted, c.size), c.kept) << c.wanted.x() << "," << c.wanted.y();
    EXPECT_EQ(keptWithin(QRect(1280, 0, 640, 512), {1900, 0}, {100, 100}), QPoint(1820, 0))
        << "a second screen's room";
}

TEST_F(PlacementTest, EveryWindowLiesWithinTheScreen) {
    start();
    within(main.get());
    const QRect centre = room();

    // The modal windows, each over the main window and over the editor.
    for (const char* entry :
         {"MenuShow", "MenuOption", "MenuVersion", "MenuConvert", "MenuRoutePlan"})
        onModal([&] { menu(entry)->trigger(); },
                [&](QWidget* w) {
                    within(w);
                    qobject_cast<QDialog*>(w)->reject();
                });
    onModal([&] { menu("MenuFLP")->trigger(); },
            [&](QWidget* editor) {
                within(editor);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // a plan to change
                for (const char* button : {"cmdAdd", "cmdSID"})
                    onModal([&] { child<QPushButton>(editor, button)->click(); },
                            [&](QWidget* w) {
                                within(w);
                                qobject_cast<QDialog*>(w)->reject();
                            });
                qobject_cast<QDialog*>(editor)->reject();
            });

    // The main window in the bottom right corner: what opens over it is moved in.
    main->move(centre.bottomRight() - QPoint(main->frameGeometry().width() / 2,
                                              main->frameGeometry().height() / 2));
    QWidget* fms = openComposer();
    ASSERT_TRUE(fms);
    const QRect composer = within(fms);
    QWidget* data = openDataWindow(fms);
    ASSERT_TRUE(data);
    within(data);
    // Beside the composer where the screen has room for both.
    if (centre.width() >= composer.width() + data->frameGeometry().width()) {
        EXPECT_FALSE(data->frameGeometry().intersects(composer));
    }
    fms->close();

    QtPrompter boxes;
    bool shown = false;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        shown = true;
        within(box);
        box->button(QMessageBox::Ok)->click();
    });
    boxes.message(main.get(), QStringLiteral("TALMO"), MsgInformation);
    EXPECT_TRUE(shown);
    whenModal<QFileDialog>([&](QFileDialog* d) {
        within(d);
        d->reject();
    });
    boxes.BrowseForFolder(main.get(), install.store);
}

TEST_F(PlacementTest, WindowsOpenWhereTheirDescriptionPutsThemWhereTheyFit) {
    start();
    const QRect mainFrame = within(main.get());
    EXPECT_LE((mainFrame.center() - room().center()).manhattanLength(), 2) << "centred";

    // The converter at 1020, 1455 twips from the top left of the screen.
    onModal([&] { menu("MenuConvert")->trigger(); },
            [&](QWidget* w) {
                const QRect wanted(QPoint(68, 97), w->frameGeometry().size());
                if (fits(wanted)) {
                    EXPECT_EQ(w->frameGeometry().topLeft(), wanted.topLeft());
                } else {
                    within(w);
                }
                qobject_cast<QDialog*>(w)->reject();
            });

    QWidget* fms = openComposer();
    ASSERT_TRUE(fms);
    const QRect composer = within(fms);
    QRect overMain = composer;
    overMain.moveCenter(mainFrame.center());
    if (fits(overMain)) {
        EXPECT_LE((composer.center() - mainFrame.center()).manhattanLength(), 2)
            << "over the main window";
    }
    QWidget* data = openDataWindow(fms);
    ASSERT_TRUE(data);
    const QRect frame = within(data);
    QRect right = frame;
    right.moveTopLeft({composer.right() + 1, composer.top()});
    QRect left = frame;
    left.moveTopRight({composer.left() - 1, composer.top()});
    if (fits(right)) {
        EXPECT_EQ(frame, right);
    } else if (fits(left)) {
        EXPECT_EQ(frame, left);
    }
    fms->close();
}

} // namespace
