/*
 * Checks that SplitPath returns what follows the last system separator, and that pixNameFor builds
 * on such a name by exchanging its last four characters for ".pix".
 */
#include "core/Paths.h"
#include "core/Platform.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitPath, OnTheSystemSeparator) {
    const QString s = platform::separator();
    // Rows are written with "|" so that one table serves either separator. A path that ends in one
    // has an empty name.
    const auto p = [&](QString text) { return text.replace(u'|', s); };
    const struct {
        QString path, name;
    } cases[] = {
        {p("C:|Paint|sid01.bmp"), "sid01.bmp"},
        {p("C:|sid01.bmp"), "sid01.bmp"},
        {p("||server|share|a.bmp"), "a.bmp"},
        {p("|home|u|b.bmp"), "b.bmp"},
        {"sid01.bmp", "sid01.bmp"},
        {p("||server"), "server"},
        {p("C:|Paint|"), ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitPath(c.path), c.name) << c.path.toStdString();
}

TEST(SplitPath, ProposedPixName) {
    const QString s = platform::separator();
    // The cut goes by length, not by the dot: "x.bitmap" loses "tmap" and becomes "x.bi.pix".
    // "abcd" would lose everything, so it is kept whole.
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("C:") + s + QStringLiteral("Paint") + s + QStringLiteral("sid01.bmp"),
         "sid01.pix"},
        {QStringLiteral("a.bmp"), "a.pix"},
        {QStringLiteral("star.BMP"), "star.pix"},
        {QStringLiteral("x.bitmap"), "x.bi.pix"},
        {QStringLiteral(".bmp"), ".bmp.pix"}, // nothing before the last four: the whole name
        {QStringLiteral("ab"), "ab.pix"},
        {s + QStringLiteral("abcd"), "abcd.pix"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(pixNameFor(path), QString::fromLatin1(name)) << path.toStdString();
}

} // namespace
