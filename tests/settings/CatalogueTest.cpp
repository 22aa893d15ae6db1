#include "settings/Catalogue.h"
#include "core/Text.h"

#include "support/Fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(Catalogue, TrimEndRemovesOnlyTrailingSpaces) {
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {{u"", u""},           {u"   ", u""},    {u"  RJTT  ", u"  RJTT"},
                 {u"A B", u"A B"},     {u"A\t", u"A\t"}, {u"伊丹　", u"伊丹　"},
                 {u"x.pix ", u"x.pix"}};
    for (const auto& c : cases)
        EXPECT_EQ(trimEnd(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

TEST(Catalogue, FirstEmptySlotGoesPlanByPlanThenSlotBySlot) {
    FlightPlanEntry first = planOf("one", "a");
    FlightPlanEntry second = planOf("two", "b");
    EXPECT_EQ(firstEmptySlot({}), std::nullopt);
    EXPECT_EQ(firstEmptySlot({first, second}), std::nullopt);

    first.Star.clear();
    second.Fms1.clear();
    auto found = firstEmptySlot({first, second});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->plan, 0);
    EXPECT_EQ(found->slot, PageSlot::Star);

    // Spaces only count as empty; a name with a leading space does not.
    first = planOf("one", "a");
    first.Ils = QStringLiteral("   ");
    first.Sid = QStringLiteral(" a.pix");
    found = firstEmptySlot({second, first});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->plan, 0);
    EXPECT_EQ(found->slot, PageSlot::Fms1);
    found = firstEmptySlot({first});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->slot, PageSlot::Ils);
}

TEST(Catalogue, PixNamesAreFilteredAndSortedWithoutRegardToCase) {
    const QStringList in = {"b.PIX",   "a.pix",     "C.Pix",       "A.pix", "notes.txt", "pix",
                            "x.pixel", "y.pix.bak", "back\\s.pix", "..pix", "ab.pix",    "a b.pix"};
    EXPECT_EQ(pixNames(in),
              (QStringList{"..pix", "a b.pix", "A.pix", "a.pix", "ab.pix", "b.PIX", "C.Pix"}));
}

TEST(Catalogue, ListsTheStoreByNameOnly) {
    TestInstall install;
    QDir store(install.store);
    for (const char* name : {"b.PIX", "a.pix", "c.bmp", "readme"})
        writeAll(store.filePath(QString::fromLatin1(name)), "x");
    ASSERT_TRUE(store.mkdir(QStringLiteral("folder.pix")));
    EXPECT_EQ(listPixFiles(install.store), (QStringList{"a.pix", "b.PIX"}));
    EXPECT_TRUE(listPixFiles(install.path(QStringLiteral("gone"))).isEmpty());
}

} // namespace
