// File names as bytes: every byte string reads as a name and comes back the same; valid UTF-8
// reads as its characters.
#include "core/Encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(NameBytes, EveryNameComesBackAsItsBytes) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"ASCII", "wj_sid.pix", QStringLiteral("wj_sid.pix")},
        {"UTF-8", "羽田.pix", QStringLiteral("羽田.pix")},
        {"four bytes", "\xF0\x9F\x9B\xAB", QString::fromUcs4(U"\U0001F6EB", 1)},
        {"CP932 bytes", "bad\xff\xfename", QStringLiteral("bad\xDCFF\xDCFEname")},
        {"a lead byte at the end", "a\xE7\xBE", QStringLiteral("a\xDCE7\xDCBE")},
        {"an overlong slash", "\xC0\xAF", QStringLiteral("\xDCC0\xDCAF")},
        {"an encoded surrogate", "\xED\xB3\xBF", QStringLiteral("\xDCED\xDCB3\xDCBF")},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", QStringLiteral("\xDCF4\xDC90\xDC80\xDC80")},
        {"a stray continuation", "x\x80y", QStringLiteral("x\xDC80y")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeNameBytes(c.bytes), c.text);
        EXPECT_EQ(encodeNameBytes(c.text), c.bytes);
    }
}

// A name that is no UTF-8 is refused by the settings file's encodings, which cannot hold it.
TEST(NameBytes, TheSettingsFileCannotHoldAByteOfAName) {
    const QString name = decodeNameBytes("bad\xff.pix");
    for (FileEncoding encoding : {FileEncoding::Ansi, FileEncoding::Utf8, FileEncoding::Utf16LE}) {
        TextCodec codec(encoding);
        ASSERT_TRUE(codec.firstUnencodable(name));
        EXPECT_TRUE(isNameByte(codec.firstUnencodable(name)->front()));
    }
}

} // namespace
