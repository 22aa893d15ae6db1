// The commands that draw open the page module beside talmo-cli; one that is missing or of no use
// is told, with status 1, and the other commands run without it.
#include "cli/CliRun.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(PageModuleTest, AMissingOrForeignModuleIsToldAndTheOtherCommandsRun) {
    TestInstall install;
    install.writeCatalogue({planOf("RJTT - RJCC", "a")}, QStringLiteral("ENGLISH"));
    install.writeStorePix(QStringLiteral("a_sid.pix"), 20);
    writeAll(install.path(QStringLiteral("page.txt")), "RJTT 34R\r\n");
    const QString picture = QDir(install.store).filePath(QStringLiteral("a_sid.pix"));
    // A copy of the program in a folder of its own, where the module is what the case puts.
    QTemporaryDir folder;
    const QString cli =
        QDir(folder.path()).filePath(QFileInfo(QStringLiteral(TALMO_CLI)).fileName());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALMO_CLI), cli));
    const QString module = QDir(folder.path()).filePath(QStringLiteral(TALMO_PAGE_MODULE));
    const QString ini = install.iniPath();

    const struct {
        const char* name;
        QByteArray module; // no module when null
    } cases[] = {{"missing", {}}, {"not a library", "not a library\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(module);
        if (!c.module.isNull())
            writeAll(module, c.module);
        const QStringList draws[] = {
            {"compose", install.path("page.txt"), install.path("page.pix")},
            {"export", picture, install.path("a.png")},
        };
        for (const QStringList& args : draws) {
            const Ran r = runProgram(cli, QStringList{"--ini", ini} + args);
            EXPECT_EQ(r.status, 1) << args[0].toStdString();
            EXPECT_TRUE(r.err.contains("the module that draws pages"))
                << args[0].toStdString() << ": " << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(TALMO_PAGE_MODULE)) << r.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(args[2])) << args[2].toStdString();
        }
        const Ran list = runProgram(cli, {"--ini", ini, "list"});
        EXPECT_EQ(list.status, 0) << list.err.toStdString();
        EXPECT_TRUE(list.out.startsWith("1\tRJTT - RJCC\t")) << list.out.toStdString();
        // The BMP export needs no drawing.
        EXPECT_EQ(runProgram(cli, {"--ini", ini, "export", picture, install.path("a.bmp")}).status,
                  0);
    }
}

} // namespace
