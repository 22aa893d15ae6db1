#include "settings/CatalogueJson.h"

#include "core/Encoding.h"

#include <algorithm>
#include <cstring>

namespace {

// Output into one buffer that grows only when escapes take more room than was reserved.
class JsonOut {
public:
    explicit JsonOut(qsizetype reserve) : buffer_(reserve, Qt::Uninitialized) {}

    void raw(QByteArrayView text) {
        room(text.size());
        std::memcpy(buffer_.data() + size_, text.data(), size_t(text.size()));
        size_ += text.size();
    }

    void number(int n) {
        char digits[12];
        int i = sizeof digits;
        do
            digits[--i] = char('0' + n % 10);
        while ((n /= 10) > 0);
        raw(QByteArrayView(digits + i, qsizetype(sizeof digits) - i));
    }

    // A string of ASCII text, which reads the same as held bytes and as text.
    void string(QByteArrayView ascii) {
        room(ascii.size() * 6 + 2);
        char* p = buffer_.data() + size_;
        *p++ = '"';
        for (char c : ascii)
            p = escaped(p, char16_t(static_cast<unsigned char>(c)));
        *p++ = '"';
        size_ = p - buffer_.data();
    }

    void string(QStringView text) {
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
            } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
                       QChar::isLowSurrogate(text[i + 1].unicode())) {
                const char32_t c = QChar::surrogateToUcs4(u, text[++i].unicode());
                *p++ = char(0xF0 | (c >> 18));
                *p++ = char(0x80 | ((c >> 12) & 0x3F));
                *p++ = char(0x80 | ((c >> 6) & 0x3F));
                *p++ = char(0x80 | (c & 0x3F));
            } else if (QChar::isSurrogate(u)) {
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

    QByteArray take() {
        buffer_.truncate(size_);
        return std::move(buffer_);
    }

private:
    void room(qsizetype bytes) {
        if (size_ + bytes > buffer_.size())
            buffer_.resize(std::max(buffer_.size() * 2, size_ + bytes));
    }

    static char* unicodeEscape(char* p, char16_t u) {
        static constexpr char kHex[] = "0123456789abcdef";
        *p++ = '\\';
        *p++ = 'u';
        for (int shift = 12; shift >= 0; shift -= 4)
            *p++ = kHex[(u >> shift) & 0xF];
        return p;
    }

    // An ASCII character as JSON writes it inside a string.
    static char* escaped(char* p, char16_t u) {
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

    QByteArray buffer_;
    qsizetype size_ = 0;
};

constexpr QByteArrayView kFieldNames[] = {
    "\"name\": ", "\"sid\": ", "\"star\": ", "\"ils\": ", "\"fms1\": ", "\"fms2\": "};

} // namespace

QByteArray catalogueJson(const PlanCatalogue& plans) {
    // Held text never decodes to more characters than it has bytes; most need no escape.
    qsizetype reserve = 32;
    for (int i = 0; i < plans.size(); ++i)
        for (size_t k = 0; k < kPlanKeys.size(); ++k)
            reserve += plans.heldValue(i, k).size() + 16;
    TextCodec codec(plans.encoding());
    JsonOut out(reserve + qsizetype(plans.size()) * 16);
    QString text; // decoded values share one string
    out.raw("{\"format\": 1, \"plans\": [");
    for (int i = 0; i < plans.size(); ++i) {
        out.raw(i == 0 ? "\n{\"number\": " : ",\n{\"number\": ");
        out.number(i + 1);
        for (size_t k = 0; k < kPlanKeys.size(); ++k) {
            out.raw(", ");
            out.raw(kFieldNames[k]);
            const QByteArrayView held = plans.heldValue(i, k);
            if (isAscii(held)) {
                out.string(held);
            } else {
                codec.decodeInto(held, text);
                out.string(QStringView(text));
            }
        }
        out.raw("}");
    }
    out.raw(plans.isEmpty() ? "]}\n" : "\n]}\n");
    return out.take();
}
