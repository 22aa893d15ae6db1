/*
 * Checks the rules for plan names and slots, for listing .pix files, and for editing the plan
 * list. The free functions are tested on small literal lists, and the folder listing on a
 * temporary install. EditablePlans is driven through one long sequence in which each step works on
 * the rows the previous one left, so the row numbers depend on the order of the calls.
 */
#include "settings/Catalogue.h"
#include "core/Text.h"

#include "support/Fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Only the ordinary space is cut: a tab and the full-width space at the end stay, and so do
// leading spaces.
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
    // With second in front, the order of search matters: its Fms1 is found before the blank Ils of
    // the next plan, although Ils comes earlier among the slots.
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
    // Names that differ only in case still have a fixed order: A.pix comes before a.pix although
    // the input has them the other way round. A name with a backslash is dropped, while "..pix"
    // counts as a name with the extension.
    EXPECT_EQ(pixNames(in),
              (QStringList{"..pix", "a b.pix", "A.pix", "a.pix", "ab.pix", "b.PIX", "C.Pix"}));
}

TEST(Catalogue, ListsTheStoreByNameOnly) {
    TestInstall install;
    QDir store(install.store);
    for (const char* name : {"b.PIX", "a.pix", "c.bmp", "readme"})
        writeAll(store.filePath(QString::fromLatin1(name)), "x");
    // A folder is left out even when its name would match.
    ASSERT_TRUE(store.mkdir(QStringLiteral("folder.pix")));
    EXPECT_EQ(listPixFiles(install.store), (QStringList{"a.pix", "b.PIX"}));
    EXPECT_TRUE(listPixFiles(install.path(QStringLiteral("gone"))).isEmpty());
}

QStringList namesOf(const EditablePlans& p) {
    QStringList out;
    for (const FlightPlanEntry& e : p.plans())
        out.append(e.Name);
    return out;
}

TEST(EditablePlans, EditsTheWorkingCopyRowByRow) {
    const FlightPlanEntry a = planOf("a", "a"), b = planOf("b", "b"), c = planOf("c", "c");
    EditablePlans p({a, b, c});
    // The result is the row of the new plan. A row outside the list, -1 or 99 here, appends, so
    // the two calls below give 4 and then 5.
    EXPECT_EQ(p.insertBefore(1, QStringLiteral("n")), 1);
    EXPECT_EQ(p.insertBefore(-1, QStringLiteral("end")), 4);
    EXPECT_EQ(p.insertBefore(99, QStringLiteral("end2")), 5);
    EXPECT_EQ(namesOf(p), (QStringList{"a", "n", "b", "c", "end", "end2"}));
    EXPECT_EQ(p.at(1), (FlightPlanEntry{"n", "", "", "", "", ""}));

    EXPECT_EQ(p.move(0, -1), 0); // nothing above the first
    EXPECT_EQ(p.move(5, +1), 5); // nor below the last
    // The result is the row where the plan ends up. Moving b up leaves a, b, n, c, end, end2; row
    // 3 is then c, which changes places with end.
    EXPECT_EQ(p.move(2, -1), 1);
    EXPECT_EQ(p.move(3, +1), 4);
    EXPECT_EQ(namesOf(p), (QStringList{"a", "b", "n", "end", "c", "end2"}));
    EXPECT_EQ(p.at(1), b); // a plan moves with its slots

    p.remove(5);
    // Here a row outside the list does nothing, unlike in insertBefore, where -1 appends.
    p.remove(-1);
    p.remove(42);
    p.rename(3, QStringLiteral("renamed"));
    p.setSlot(2, PageSlot::Ils, QStringLiteral("ils.pix"));
    p.setSlot(9, PageSlot::Ils, QStringLiteral("nowhere.pix"));
    EXPECT_EQ(namesOf(p), (QStringList{"a", "b", "n", "renamed", "c"}));
    EXPECT_EQ(p.at(2).Ils, u"ils.pix");
    // Plan n was inserted with a name only and has since been given just its Ils, so its Sid is
    // the first gap.
    const auto empty = p.firstEmptySlot();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->plan, 2);
    EXPECT_EQ(empty->slot, PageSlot::Sid);
}

TEST(EditablePlans, AFullCatalogueTakesNoFurtherPlan) {
    EditablePlans p(QList<FlightPlanEntry>(kMaxPlans, planOf("p", "p")));
    EXPECT_FALSE(p.canAdd());
    // A full list answers -1, so the result must be checked before it is used as a row.
    EXPECT_EQ(p.insertBefore(0, QStringLiteral("one more")), -1);
    EXPECT_EQ(p.size(), kMaxPlans);
    p.remove(0);
    EXPECT_TRUE(p.canAdd());
}

} // namespace
