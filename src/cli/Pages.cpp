/*
 * Opens the page module at run time and draws page text through it into a PIX file. Commands reach
 * the module through c.pages(), and its drawing table is used only after its version has matched.
 */
#include "cli/Pages.h"

#include "cli/Cli.h"
#include "core/Platform.h"

#include <QLibrary>

namespace {

constexpr Text2 kNoPageModule{u"ページを描くモジュール %1 を開けません。",
                              u"Can't open %1, the module that draws pages."};

} // namespace

QString pageModulePath() {
    return platform::joinPath(platform::programFolder(), QStringLiteral(TALMO_PAGE_MODULE));
}

int savePage(Context& c, const QString& text, const QString& chosenPath) {
    const PageDrawing* drawing = c.pages();
    if (!drawing)
        return Failed;
    const QString path = withPixExtension(chosenPath);
    return wrote(c, writePixGrid(path, c.palette.header, drawing->page(text)), path);
}

const PageDrawing* openPageModule(const Context& c, const QString& path,
                                  std::unique_ptr<QCoreApplication>& app, int& argc, char** argv) {
    // Kept loaded to the end of the program, as the application it makes lives that long.
    QLibrary library(path);
    const auto fail = [&](const QString& why) -> const PageDrawing* {
        c.tell(kNoPageModule, {platform::displayPath(path)});
        print(stderr, why);
        return nullptr;
    };
    if (!library.load())
        return fail(library.errorString());
    const auto entry = reinterpret_cast<PageDrawingEntry>(library.resolve(kPageDrawingEntry));
    if (!entry)
        return fail(library.errorString());
    const PageDrawing* drawing = entry();
    if (!drawing || drawing->version != kPageDrawingVersion)
        return fail(QStringLiteral("It is of another version of talmo-cli."));
    // Set before the application is made, because Qt picks its platform plugin then; a value the
    // user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && *platform::windowlessPlatform())
        qputenv("QT_QPA_PLATFORM", platform::windowlessPlatform());
    // The old application is destroyed first, as Qt allows only one at a time; passing the new one
    // straight to reset() would build it while the old one still lived. Every failure returns
    // before this, leaving app untouched.
    app.reset();
    app.reset(drawing->application(argc, argv));
    return drawing;
}
