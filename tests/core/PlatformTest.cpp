/*
 * Checks how the platform layer finds the Windows folder from environment variables and how it
 * writes text to a stream that is no console.
 */
#include "core/Platform.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The order is windir, then WINEPREFIX, then HOME with ".wine" added; an empty value counts as not
// set. On Windows only windir is asked, so a Wine prefix changes nothing there.
TEST(WindowsFolder, IsWindirElseTheWinePrefixs) {
    const struct {
        const char* windir;
        const char* winePrefix;
        const char* home;
        QString folder;
    } cases[] = {
        {"C:\\WINDOWS", "/p", "/h", QStringLiteral("C:\\WINDOWS")},
#ifndef _WIN32
        {"", "/opt/nav", "/home/u", QStringLiteral("/opt/nav/drive_c/windows")},
        {"", "", "/home/u", QStringLiteral("/home/u/.wine/drive_c/windows")},
        {"", "", "", QString()},
#else
        {"", "/opt/nav", "/home/u", QString()},
#endif
    };
    for (const auto& c : cases) {
        const QHash<QString, QString> env = {
            {"windir", c.windir}, {"WINEPREFIX", c.winePrefix}, {"HOME", c.home}};
        // The lookup is passed in, so the test needs no change to the real environment.
        EXPECT_EQ(platform::windowsFolder(
                      [&](const char* name) { return env.value(QString::fromLatin1(name)); }),
                  c.folder)
            << c.windir << " " << c.winePrefix << " " << c.home;
    }
}

} // namespace

TEST(WriteText, WritesAStreamThatIsNoConsoleAsUtf8WithItsOwnLineEnds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    // Opened as text, where the C runtime of Windows would make each "\n" a "\r\n".
    std::FILE* out = std::fopen(QFile::encodeName(path).constData(), "w");
    ASSERT_NE(out, nullptr);
    // Holds both kinds of line end, so that a conversion in either direction would show.
    const QString text = QStringLiteral("羽田\n한국 café\r\n\n");
    EXPECT_TRUE(platform::writeText(out, text));
    EXPECT_TRUE(platform::writeText(out, QStringLiteral("end")));
    // Closed before the file is read, since the stream may still buffer part of the text.
    ASSERT_EQ(std::fclose(out), 0);
    EXPECT_EQ(readAll(path), (text + QStringLiteral("end")).toUtf8());
}
