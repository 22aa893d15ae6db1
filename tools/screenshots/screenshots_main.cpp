// The screenshots of the software centres: the main window on a demo installation, and the
// composer with a page drawn, in English, each saved as a PNG file.
//   talmo-screenshots FOLDER    writes FOLDER/main.png and FOLDER/composer.png
#include "../demo/Demo.h"
#include "gui/Look.h"
#include "gui/Prompter.h"
#include "gui/TalmoApp.h"
#include "gui/fms/frmFMS.h"
#include "gui/main/Startup.h"
#include "gui/main/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Lines have at most 24 characters, the width of a text page, with spaces lining up the columns:
// "DISTANCE 454.6  ETE 1:15" fills all 24. Keep to Latin-1, as main() converts the text with
// fromLatin1().
constexpr const char* kPage = "     RJTT34R-RJCC01R\n"
                              "DEP  RJTT      DES RJCC\n"
                              "AIRCRAFT B747-400\n"
                              "DISTANCE 454.6  ETE 1:15\n"
                              "CRS-ALT 350  CRS-SPD 480\n"
                              "\n"
                              "ID/FREQ   ALTIT HDG  DIS\n"
                              "TT 112.2   3000 041  5.2\n"
                              "KAGNO     12000 036 28.0\n"
                              "JYOSO     35000 022 45.3\n"
                              "*TOC*     35000 022 12.0\n"
                              "TOHKU     35000 016 98.4\n"
                              "MYOKO     35000 358  120\n"
                              "*BOD*     35000 009 64.9\n"
                              "CHE 116.6  5000 009 61.8\n"
                              "RJCC       3000 009 18.9\n";

// Returns the exit code, so that main() can report and leave in one statement.
int fail(const QString& why) {
    std::fprintf(stderr, "talmo-screenshots: %s\n", qPrintable(why));
    return 1;
}

// Pending events are handled first, so that layout and repainting that are still queued get done
// before the window is grabbed.
bool save(QWidget* window, const QString& path) {
    QApplication::processEvents();
    return window->grab().save(path, "PNG");
}

// The demo's settings file, in English.
bool english(const QString& ini) {
    QFile file(ini);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = file.readAll();
    file.close();
    // A file without this exact text passes through unchanged, and the result is still true, so
    // the key and value must match what the demo writes.
    text.replace("LANGUAGE=JAPANESE", "LANGUAGE=ENGLISH");
    // The file was closed above because it is opened anew here, emptied for writing. write() may
    // merely fill a buffer, so flush() is needed to learn of a failed write.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text) == text.size() && file.flush();
}

} // namespace

int main(int argc, char** argv) {
    // Has to be set before the QApplication is made, which picks its platform then. A value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: talmo-screenshots FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Declared before app and window, so it is destroyed after them and the demo's files last as
    // long as they do.
    QTemporaryDir demo;
    QString error;
    if (!demo.isValid() || !makeDemoInstallation(demo.path(), &error) ||
        !english(QDir(demo.path()).filePath(QStringLiteral("TALMO.INI"))))
        return fail(QStringLiteral("can't make the demo installation: ") + error);
    if (!QDir().mkpath(out))
        return fail(QStringLiteral("can't make ") + out);

    applyLook();
    QtPrompter prompter;
    TalmoApp app(prompter, demo.path());
    const auto window = startUp(app);
    if (!window)
        return fail(QStringLiteral("the main window did not open"));
    // A missing list is passed over here, whereas the menu entry and the composer's widgets below
    // are required.
    if (auto* plans = window->findChild<QComboBox*>(QStringLiteral("cboFLPN")))
        plans->setCurrentIndex(0);
    if (!save(window.get(), QDir(out).filePath(QStringLiteral("main.png"))))
        return fail(QStringLiteral("can't save main.png"));

    // Widgets and actions are looked up by object name, so a renamed one shows up when the tool
    // runs, not when it is built.
    auto* compose = window->findChild<QAction*>(QStringLiteral("MenuFMS"));
    if (!compose)
        return fail(QStringLiteral("no Compose FMS in the menu"));
    compose->trigger();
    // Asked for after the trigger, which is to open the composer. If there is none, both pointers
    // below become null, and the one test covers that case too.
    frmFMS* composer = window->composer();
    auto* text = composer ? composer->findChild<QPlainTextEdit*>(QStringLiteral("txtEdit")) : nullptr;
    auto* draw = composer ? composer->findChild<QPushButton*>(QStringLiteral("cmdSet")) : nullptr;
    if (!text || !draw)
        return fail(QStringLiteral("the composer did not open"));
    text->setPlainText(QString::fromLatin1(kPage));
    // click() emits its signal at once, so directly connected handlers have run before the window
    // is saved.
    draw->click();
    if (!save(composer, QDir(out).filePath(QStringLiteral("composer.png"))))
        return fail(QStringLiteral("can't save composer.png"));
    return 0;
}
