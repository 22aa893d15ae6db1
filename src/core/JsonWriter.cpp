/*
 * Builds JSON text in buffer_, whose size is the room at hand, while size_ counts the bytes
 * written. Each writer asks room() for its worst case, writes, and then moves size_ on. The
 * pointer into the buffer must be taken after room(), because growing can move the bytes.
 */
#include "core/JsonWriter.h"

#include "core/Text.h"

#include <QChar>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

char* unicodeEscape(char* p, char16_t u) {
    static constexpr char kHex[] = "0123456789abcdef";
    *p++ = '\\';
    *p++ = 'u';
    // Highest digit first: 0x1F gives 001f.
    for (int shift = 12; shift >= 0; shift -= 4)
        *p++ = kHex[(u >> shift) & 0xF];
    return p;
}

// An ASCII character as JSON writes it inside a string.
char* escaped(char* p, char16_t u) {
    char short_ = 0;
    switch (u) {
    case '"':
        short_ = '"';
        break;
    case '\\':
        short_ = '\\';
        break;
    case '\b':
        short_ = 'b';
        break;
    case '\f':
        short_ = 'f';
        break;
    case '\n':
        short_ = 'n';
        break;
    case '\r':
        short_ = 'r';
        break;
    case '\t':
        short_ = 't';
        break;
    default:
        if (u < 0x20)
            return unicodeEscape(p, u);
        *p++ = char(u);
        return p;
    }
    *p++ = '\\';
    *p++ = short_;
    return p;
}

} // namespace

void JsonWriter::raw(QByteArrayView text) {
    room(text.size());
    std::memcpy(buffer_.data() + size_, text.data(), size_t(text.size()));
    size_ += text.size();
}

void JsonWriter::number(int n) {
    // The longest 32-bit value, -2147483648, takes 11 characters.
    char digits[12];
    const auto written = std::to_chars(digits, digits + sizeof digits, n);
    raw(QByteArrayView(digits, written.ptr - digits));
}

void JsonWriter::string(QByteArrayView ascii) {
    room(ascii.size() * 6 + 2);
    char* p = buffer_.data() + size_;
    *p++ = '"';
    for (char c : ascii)
        p = escaped(p, char16_t(static_cast<unsigned char>(c)));
    *p++ = '"';
    size_ = p - buffer_.data();
}

void JsonWriter::string(QStringView text) {
    // Six bytes for each UTF-16 unit also covers UTF-8, which takes at most three for one unit and
    // four for a pair.
    room(text.size() * 6 + 2);
    char* p = buffer_.data() + size_;
    *p++ = '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            p = escaped(p, u);
        } else if (u < 0x800) {
            *p++ = char(0xC0 | (u >> 6));
            *p++ = char(0x80 | (u & 0x3F));
        } else if (codePointUnits(text, i) == 2) {
            // The ++i consumes the second half of the pair: D83D DE00 is U+1F600 and comes out as
            // F0 9F 98 80.
            const char32_t c = QChar::surrogateToUcs4(u, text[++i].unicode());
            *p++ = char(0xF0 | (c >> 18));
            *p++ = char(0x80 | ((c >> 12) & 0x3F));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isSurrogate(u)) {
            // Half a pair has no valid UTF-8 form.
            p = unicodeEscape(p, u);
        } else {
            *p++ = char(0xE0 | (u >> 12));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        }
    }
    *p++ = '"';
    size_ = p - buffer_.data();
}

void JsonWriter::field(QByteArrayView name, QStringView text) {
    string(name);
    raw(": ");
    string(text);
}

QByteArray JsonWriter::take() {
    // Cuts off the unused room, whose bytes were never set.
    buffer_.truncate(size_);
    size_ = 0;
    return std::move(buffer_);
}

void JsonWriter::room(qsizetype bytes) {
    // With 250 of 256 bytes used, asking for 20 gives 512, and asking for 600 gives 850.
    if (size_ + bytes > buffer_.size())
        buffer_.resize(std::max(buffer_.size() * 2, size_ + bytes));
}
