#include "core/Text.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"123.45", 123.45},
        {"  12.3km", 12.3},
        {"\t7", 7},
        {"-2.5", -2.5},
        {"+4", 4},
        {".5", 0.5},
        {"5.", 5},
        {"1.2.3", 1.2},
        {"12 34", 12},
        {"1e3", 1},
        {"FL350", {}},
        {"", {}},
        {"-", {}},
        {".", {}},
        {"- 3", {}},
        {"0x1F", 0},
        {"00012345.6", 12345.6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(LeadingNumber, NumbersBeyondADoubleAreInfiniteOrZero) {
    EXPECT_EQ(leadingNumber(QString(400, u'9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingNumber(u'-' + QString(400, u'9')), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingNumber("0." + QString(400, u'0') + u'1'), 0.0);
}

TEST(NumberText, IsTheShortestPlainDecimalThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12345.0 / 100, "123.45"},
        {350, "350"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {-0.0, "0"},
        {0, "0"},
        {1e21, "1000000000000000000000"},
        {1e-7, ".0000001"},
        {-1235, "-1235"},
        {99.95, "99.95"},
        {0.1 + 0.2, ".30000000000000004"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberText(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(TrimSpaces, RemovesOnlySpacesAtBothEnds) {
    EXPECT_EQ(trimSpaces(QStringLiteral("  a b  ")), u"a b");
    EXPECT_EQ(trimSpaces(QStringLiteral("\ta\t")), u"\ta\t");
    EXPECT_EQ(trimSpaces(QStringLiteral("    ")), u"");
}

} // namespace
