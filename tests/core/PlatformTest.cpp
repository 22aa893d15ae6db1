#include "core/Platform.h"
#include "support/Fixtures.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(platform::windowsFolder(
                      [&](const char* name) { return env.value(QString::fromLatin1(name)); }),
                  c.folder)
            << c.windir << " " << c.winePrefix << " " << c.home;
    }
}

} // namespace
