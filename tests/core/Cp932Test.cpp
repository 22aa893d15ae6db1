// The ANSI codec against a reference made once from the conversion Windows does
// (tools/cp932/remake.sh): every single byte, every lead/trail pair, every UTF-16 unit.
#include "core/Encoding.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

struct Reference {
    std::array<bool, 256> lead{};
    std::array<QString, 256> single;
    std::vector<std::pair<QByteArray, QString>> pairs; // every lead byte with every trail
    std::vector<QByteArray> encoded;                   // by UTF-16 unit
    std::vector<bool> usedDefault;
};

const Reference& reference() {
    static const Reference ref = [] {
        Reference r;
        QFile f(QStringLiteral(TALMO_CP932_REFERENCE));
        if (!f.open(QIODevice::ReadOnly))
            return r;
        const QByteArray data = qUncompress(f.readAll());
        qsizetype at = 0;
        const auto byte = [&] { return at < data.size() ? quint8(data[at++]) : quint8(0); };
        const auto units = [&] {
            QString text;
            for (int n = byte(); n > 0; --n) {
                const quint8 lo = byte();
                text.append(QChar(char16_t(lo | byte() << 8)));
            }
            return text;
        };
        for (int b = 0; b < 256; ++b)
            r.lead[size_t(b)] = byte() != 0;
        for (int b = 0; b < 256; ++b)
            r.single[size_t(b)] = units();
        for (int lead = 0; lead < 256; ++lead)
            if (r.lead[size_t(lead)])
                for (int trail = 0; trail < 256; ++trail)
                    r.pairs.emplace_back(QByteArray(1, char(lead)) + char(trail), units());
        for (int u = 0; u < 0x10000; ++u) {
            const quint8 n = byte();
            QByteArray bytes;
            for (int i = 0; i < (n & 0x7F); ++i)
                bytes.append(char(byte()));
            r.encoded.push_back(bytes);
            r.usedDefault.push_back((n & 0x80) != 0);
        }
        if (at != data.size())
            r.encoded.clear();
        return r;
    }();
    return ref;
}

class Cp932 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(reference().encoded.size(), 0x10000u) << "reference table unreadable";
    }
    const Reference& ref = reference();
    TextCodec codec;
};

QString hex(QByteArrayView bytes) {
    return QString::fromLatin1(bytes.toByteArray().toHex(' '));
}

// A character of the code page ahead of the bytes keeps the codec off its ASCII path.
const QByteArray kKanji("\x88\x9F"); // 亜
const QString kKanjiText = QStringLiteral("亜");

TEST_F(Cp932, EverySingleByteDecodesAsWindowsDecodesIt) {
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        EXPECT_EQ(codec.decode(one), ref.single[size_t(b)]) << hex(one).toStdString();
        // The same in a value that holds other characters (0x1A, 0x1C and 0x7F among them).
        EXPECT_EQ(codec.decode(kKanji + one), kKanjiText + ref.single[size_t(b)])
            << hex(one).toStdString();
        EXPECT_EQ(ansiCharBytes(quint8(b)), ref.lead[size_t(b)] ? 2 : 1) << b;
    }
}

TEST_F(Cp932, EveryLeadAndTrailPairDecodesAsWindowsDecodesIt) {
    ASSERT_EQ(ref.pairs.size(), 60u * 256u);
    QString into;
    for (const auto& [bytes, text] : ref.pairs) {
        EXPECT_EQ(codec.decode(bytes), text) << hex(bytes).toStdString();
        codec.decodeInto(kKanji + bytes, into);
        EXPECT_EQ(into, kKanjiText + text) << hex(bytes).toStdString();
    }
}

TEST_F(Cp932, ALeadByteAtTheEndStandsAlone) {
    for (int b = 0; b < 256; ++b)
        if (ref.lead[size_t(b)]) {
            const QByteArray bytes = kKanji + char(b);
            EXPECT_EQ(codec.decode(bytes), kKanjiText + ref.single[size_t(b)]);
        }
}

TEST_F(Cp932, EveryUnitEncodesAsWindowsEncodesIt) {
    for (int u = 0; u < 0x10000; ++u) {
        const QString one{QChar(char16_t(u))};
        EXPECT_EQ(codec.encode(one), ref.encoded[size_t(u)]) << std::hex << u;
        EXPECT_EQ(codec.encode(kKanjiText + one), kKanji + ref.encoded[size_t(u)]) << std::hex << u;
    }
}

// A character that comes back as itself is one the file can hold: none of the default "?", none
// of the best-fit ones.
TEST_F(Cp932, ACharacterTheFileHoldsIsOneThatComesBack) {
    for (int u = 0x80; u < 0x10000; ++u) {
        const QString one{QChar(char16_t(u))};
        const bool holds =
            !ref.usedDefault[size_t(u)] && codec.decode(ref.encoded[size_t(u)]) == one;
        EXPECT_EQ(codec.firstUnencodable(kKanjiText + one),
                  holds ? std::nullopt : std::optional<QString>(one))
            << std::hex << u;
    }
}

// What a character costs in the code page: its bytes where it comes back, else "?" per unit.
TEST_F(Cp932, ACharacterTakesTheBytesItEncodesToWhereItComesBack) {
    for (int u = 0x80; u < 0x10000; ++u) {
        if (QChar::isSurrogate(char32_t(u)))
            continue;
        const QString one{QChar(char16_t(u))};
        const bool holds =
            !ref.usedDefault[size_t(u)] && codec.decode(ref.encoded[size_t(u)]) == one;
        EXPECT_EQ(ansiLength(char32_t(u)), holds ? ref.encoded[size_t(u)].size() : 1)
            << std::hex << u;
    }
    EXPECT_EQ(ansiLength(U'A'), 1);
    EXPECT_EQ(ansiLength(U'\U0001F600'), 2);
}

} // namespace
