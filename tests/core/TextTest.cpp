#include "core/Text.h"
#include "core/Encoding.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(Text2, FillsTheArgumentsOfTheChosenLanguage) {
    constexpr Text2 two{u"%1 と %2 (%1)", u"%2 then %1"};
    EXPECT_EQ(two.in(false, {"a", "b"}), u"a と b (a)");
    EXPECT_EQ(two.in(true, {"a", "b"}), u"b then a");
    // A number without an argument stays; an argument without its number is not shown.
    constexpr Text2 one{u"%1ﾌｧｲﾙが未設定です", u"Input Error!"};
    EXPECT_EQ(one.in(false, {"SID"}), u"SIDﾌｧｲﾙが未設定です");
    EXPECT_EQ(one.in(true, {"SID"}), u"Input Error!");
    EXPECT_EQ(two.in(false, {"x"}), u"x と %2 (x)");
    EXPECT_EQ(two.in(false), u"%1 と %2 (%1)");
    // An argument that holds a number is not filled again.
    EXPECT_EQ(two.in(true, {"%2", "100%"}), u"100% then %2");
}

TEST(AnsiCodec, TellsTheFirstCharacterTheFileCannotHold) {
    const std::pair<const char16_t*, std::optional<const char16_t*>> cases[] = {
        {u"", std::nullopt},
        {u"/home/pilot/panel", std::nullopt},
        {u"羽田 34R - 新千歳", std::nullopt},
        {u"ﾃｽﾄ.pix", std::nullopt},
        {u"café", u"é"},
        {u"/a/naïve/é", u"ï"},
        {u"plan 😀 x", u"😀"},     // a surrogate pair stays whole
        {u"Ω ok", std::nullopt}, // Greek is in the code page
    };
    platform::AnsiCodec codec;
    for (const auto& [text, bad] : cases) {
        const std::optional<QString> found = codec.firstUnencodable(QString::fromUtf16(text));
        if (bad)
            EXPECT_EQ(found, QString::fromUtf16(*bad)) << QString::fromUtf16(text).toStdString();
        else
            EXPECT_EQ(found, std::nullopt) << QString::fromUtf16(text).toStdString();
    }
}

} // namespace
