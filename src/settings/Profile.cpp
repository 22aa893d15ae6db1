#include "settings/Profile.h"

#include "core/Encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The first byte from p on that special marks, or end. Eight bytes at a time where it can:
// a word holds one of the four bytes that matter when one of its bytes XOR that byte is zero.
const char* skipPlain(const char* p, const char* end, const bool* special) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
        const auto zeroIn = [](std::uint64_t w) { return (w - ones) & ~w & highs; };
        while (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            const std::uint64_t hit = zeroIn(w) | zeroIn(w ^ (ones * '\n')) |
                                      zeroIn(w ^ (ones * '\r')) | zeroIn(w ^ (ones * '='));
            if (hit) // the lowest marked byte is a real one
                return p + std::countr_zero(hit) / 8;
            p += 8;
        }
    }
    while (p < end && !special[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

// Copies v to out and gives the end; an empty view may have no data at all.
char* put(char* out, QByteArrayView v) {
    if (!v.isEmpty())
        std::memcpy(out, v.data(), size_t(v.size()));
    return out + v.size();
}

QByteArrayView trimmed(QByteArrayView v) {
    qsizetype b = 0, e = v.size();
    while (b < e && isBlank(v[b]))
        ++b;
    while (e > b && isBlank(v[e - 1]))
        --e;
    return v.sliced(b, e - b);
}

char foldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// Names compare with ASCII letters folded; the bytes of a double-byte character compare as
// they are.
size_t foldHash(QByteArrayView s, bool dbcs) {
    size_t h = 1469598103934665603ull;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            h = (h ^ static_cast<unsigned char>(foldAscii(char(c)))) * 1099511628211ull;
            continue;
        }
        h = (h ^ c) * 1099511628211ull;
        if (dbcs && ansiCharBytes(c) == 2 && i + 1 < s.size())
            h = (h ^ static_cast<unsigned char>(s[++i])) * 1099511628211ull;
    }
    return h;
}

// In UTF-8 every byte of a character beyond ASCII is 0x80 or above and compares as it is.
inline bool foldEqual(QByteArrayView a, QByteArrayView b, bool dbcs) {
    if (a.size() != b.size())
        return false;
    qsizetype same = 0;
    while (same < a.size() && a[same] == b[same])
        ++same;
    if (same == a.size())
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(a[i]);
        if (c < 0x80) {
            if (foldAscii(a[i]) != foldAscii(b[i]))
                return false;
        } else if (a[i] != b[i]) {
            return false;
        } else if (dbcs && ansiCharBytes(c) == 2 && i + 1 < a.size()) {
            ++i;
            if (a[i] != b[i])
                return false;
        }
    }
    return true;
}

bool quotedPair(QByteArrayView v) {
    return v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
}

// Bytes that end a line or matter inside one; everything else is skipped in one loop.
constexpr auto kSpecial = [] {
    std::array<bool, 256> t{};
    t['\n'] = t['\r'] = t['='] = t['\0'] = true;
    return t;
}();

struct LineScan {
    const char* end;          // where the line's text ends
    const char* next;         // where the next line starts: CR LF, LF or a lone CR ends a line
    const char* eq = nullptr; // the first "=" of the line
    bool nul = false;         // whether the line holds a NUL
};

LineScan scanLine(const char* p, const char* end) {
    LineScan line{};
    for (;;) {
        p = skipPlain(p, end, kSpecial.data());
        if (p == end || *p == '\n' || *p == '\r')
            break;
        if (*p == '\0')
            line.nul = true;
        else if (!line.eq)
            line.eq = p;
        ++p;
    }
    line.end = p;
    if (p < end)
        p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
    line.next = p;
    return line;
}

const char* find(QByteArrayView v, char c) {
    return static_cast<const char*>(std::memchr(v.data(), c, size_t(v.size())));
}

// The name of a section line "[name]": what stands between "[" and the first "]" (or the end).
QByteArrayView sectionLineName(QByteArrayView line) {
    QByteArrayView name = line.sliced(1);
    if (const char* close = find(name, ']'))
        name = name.first(close - name.data());
    return trimmed(name);
}

} // namespace

ProfileDocument::ProfileDocument(QByteArray bytes, FileEncoding encoding)
    : bytes_(std::move(bytes)), encoding_(encoding), dbcs_(encoding == FileEncoding::Ansi) {
    parse();
}

void ProfileDocument::parseKey(QByteArrayView line, QByteArrayView& name, QByteArrayView& value) {
    splitKey(line, find(line, '='), true, name, value);
}

void ProfileDocument::splitKey(QByteArrayView line, const char* eq, bool mayHoldNul,
                               QByteArrayView& name, QByteArrayView& value) {
    name = trimmed(QByteArrayView(line.data(), eq));
    value = trimmed(QByteArrayView(eq + 1, line.data() + line.size()));
    if (quotedPair(value))
        value = value.sliced(1, value.size() - 2);
    if (!mayHoldNul)
        return;
    if (const char* nul = find(value, '\0'))
        value = value.first(nul - value.data());
}

void scanProfile(QByteArrayView bytes, ProfileVisitor& visitor) {
    const char* const end = bytes.data() + bytes.size();
    bool inSection = false;
    for (const char* p = bytes.data(); p < end;) {
        const char* const begin = p;
        const LineScan line = scanLine(p, end);
        p = line.next;
        const QByteArrayView t = trimmed(QByteArrayView(begin, line.end));
        if (t.isEmpty())
            continue;
        if (t.front() == '[') {
            visitor.section(sectionLineName(t));
            inSection = true;
        } else if (inSection && line.eq) {
            QByteArrayView name, value;
            ProfileDocument::splitKey(t, line.eq, line.nul, name, value);
            visitor.key(name, value);
        }
    }
}

bool sameProfileName(QByteArrayView a, QByteArrayView b, FileEncoding encoding) {
    return foldEqual(a, b, encoding == FileEncoding::Ansi);
}

void ProfileDocument::parse() {
    const char* const data = bytes_.constData();
    const char* const end = data + bytes_.size();
    // Room for every key and section at once, so that nothing is copied as they are read: a key
    // line holds "=", a section line "[". What is reserved and not used is never touched.
    const auto count = [&](char c) { return size_t(std::count(data, end, c)); };
    keys_.reserve(count('=') + 1);
    sections_.reserve(count('[') + 1);
    buckets_.assign(std::bit_ceil(sections_.capacity() * 2 + 2), -1);
    int current = -1; // section being read
    int lineNo = 0;
    for (const char* p = data; p < end;) {
        const char* const begin = p;
        const LineScan line = scanLine(p, end);
        p = line.next;
        ++lineNo;
        if (eol_.isEmpty() && line.next != line.end)
            eol_ = QByteArrayView(line.end, line.next);

        const QByteArrayView t = trimmed(QByteArrayView(begin, line.end));
        if (t.isEmpty())
            continue;
        if (t.front() == '[') {
            sections_.push_back({sectionLineName(t), int(keys_.size()), 0, lineNo, false, {}});
            current = int(sections_.size()) - 1;
            index(current);
        } else if (current >= 0) {
            Section& s = sections_[size_t(current)];
            s.lastLine = lineNo;
            if (line.eq) {
                Key& k = keys_.emplace_back();
                splitKey(t, line.eq, line.nul, k.name, k.value);
                k.line = lineNo;
                ++s.keyCount;
            }
        }
    }
    lineCount_ = lineNo;
    tail_ = lineNo;
    if (eol_.isEmpty())
        eol_ = "\r\n";
}

void ProfileDocument::index(int section) {
    if (buckets_.size() < sections_.size() * 2 + 2) {
        buckets_.assign(std::max<size_t>(64, buckets_.size() * 4), -1);
        for (int i = 0; i < section; ++i)
            index(i);
    }
    const size_t mask = buckets_.size() - 1;
    const QByteArrayView name = sections_[size_t(section)].name;
    for (size_t b = foldHash(name, dbcs_) & mask;; b = (b + 1) & mask) {
        const int at = buckets_[b];
        if (at < 0) {
            buckets_[b] = section;
            sections_[size_t(section)].counts = true;
            return;
        }
        if (at == section || foldEqual(sections_[size_t(at)].name, name, dbcs_))
            return; // the first of two equal sections counts
    }
}

int ProfileDocument::findSection(QByteArrayView section) const {
    if (buckets_.empty())
        return -1;
    const size_t mask = buckets_.size() - 1;
    for (size_t b = foldHash(section, dbcs_) & mask;; b = (b + 1) & mask) {
        const int at = buckets_[b];
        if (at < 0)
            return -1;
        if (foldEqual(sections_[size_t(at)].name, section, dbcs_))
            return at;
    }
}

int ProfileDocument::findSection(QByteArrayView section, int hint) const {
    if (hint >= 0 && hint < int(sections_.size()) && sections_[size_t(hint)].counts &&
        foldEqual(sections_[size_t(hint)].name, section, dbcs_))
        return hint;
    return findSection(section);
}

const ProfileDocument::Key* ProfileDocument::findKey(const Section& s, QByteArrayView key) const {
    for (int i = s.firstKey; i < s.firstKey + s.keyCount; ++i)
        if (foldEqual(keys_[size_t(i)].name, key, dbcs_))
            return &keys_[size_t(i)];
    for (const Key& k : s.added)
        if (foldEqual(k.name, key, dbcs_))
            return &k;
    return nullptr;
}

ProfileDocument::Key* ProfileDocument::findKey(Section& s, QByteArrayView key) {
    return const_cast<Key*>(std::as_const(*this).findKey(s, key));
}

std::optional<QByteArrayView> ProfileDocument::rawValue(int section, QByteArrayView key) const {
    if (section < 0)
        return std::nullopt;
    if (const Key* k = findKey(sections_[size_t(section)], key))
        return k->value;
    return std::nullopt;
}

bool ProfileDocument::sameName(QByteArrayView a, QByteArrayView b) const {
    return foldEqual(a, b, dbcs_);
}

QByteArrayView ProfileDocument::cut(QByteArrayView raw) const {
    return heldCut(encoding_, raw, kProfileValueMax);
}

QByteArrayView ProfileDocument::cutValue(int section, QByteArrayView key) const {
    const auto raw = rawValue(section, key);
    return raw ? cut(*raw) : QByteArrayView();
}

QString ProfileDocument::value(int section, QByteArrayView key, TextCodec& codec) const {
    return codec.decode(cutValue(section, key));
}

char* ProfileDocument::room(qsizetype bytes) {
    if (bytes > left_) {
        const qsizetype size = std::max<qsizetype>(bytes, 64 * 1024);
        blocks_.push_back(std::make_unique<char[]>(size_t(size)));
        free_ = blocks_.back().get();
        left_ = size;
    }
    return free_;
}

void ProfileDocument::ensureLines() {
    if (!lines_.empty())
        return;
    lines_.reserve(size_t(lineCount_) + 1);
    lines_.push_back({QByteArrayView(), -1, 0}); // the start, before the first line
    const char* const end = bytes_.constData() + bytes_.size();
    for (const char* p = bytes_.constData(); p < end;) {
        const LineScan line = scanLine(p, end);
        lines_.push_back({QByteArrayView(p, line.end), -1, int(line.next - line.end)});
        p = line.next;
    }
}

int ProfileDocument::insertAfter(int line, QByteArrayView text) {
    const int k = int(lines_.size());
    lines_.push_back({text, lines_[size_t(line)].next, -1});
    lines_[size_t(line)].next = k;
    if (tail_ == line)
        tail_ = k;
    return k;
}

namespace {

// Writes "key=" and a value of length bytes that fill writes into out, which has room for four
// bytes more than both; the value is quoted when it would not read back the same, and CR and LF
// become spaces (neither is ever part of a double-byte character). Gives the length written.
template <class Fill>
qsizetype formatInto(char* out, QByteArrayView key, qsizetype length, Fill fill) {
    char* p = out;
    p = put(p, key);
    *p++ = '=';
    char* const v = p + 1;
    fill(v);
    for (char* q = v; q < v + length; ++q)
        if (*q == '\r' || *q == '\n')
            *q = ' ';
    const QByteArrayView written(v, length);
    if ((length > 0 && (isBlank(written.front()) || isBlank(written.back()))) ||
        quotedPair(written)) {
        *p = '"';
        v[length] = '"';
        return v + length + 1 - out;
    }
    std::memmove(p, v, size_t(length));
    return p + length - out;
}

template <class Fill>
void appendFormatted(QByteArray& out, QByteArrayView key, qsizetype length, QByteArrayView eol,
                     Fill fill) {
    const qsizetype start = out.size();
    out.resize(start + key.size() + length + 4 + eol.size());
    char* const line = out.data() + start;
    const qsizetype n = formatInto(line, key, length, fill);
    put(line + n, eol);
    out.resize(start + n + eol.size());
}

} // namespace

void ProfileDocument::appendLine(QByteArray& out, QByteArrayView key, const QString& value,
                                 TextCodec& codec, QByteArrayView eol) {
    if (!isAscii(value))
        return appendRawLine(out, key, codec.encode(value), eol);
    appendFormatted(out, key, value.size(), eol, [&](char* v) {
        for (QChar c : value)
            *v++ = char(c.unicode());
    });
}

void ProfileDocument::appendRawLine(QByteArray& out, QByteArrayView key, QByteArrayView value,
                                    QByteArrayView eol) {
    appendFormatted(out, key, value.size(), eol, [&](char* v) { put(v, value); });
}

QByteArrayView ProfileDocument::ownLine(QByteArrayView key, QByteArrayView value,
                                        QByteArrayView eol) {
    char* const at = room(key.size() + value.size() + 4 + eol.size());
    const qsizetype n = formatInto(at, key, value.size(), [&](char* v) { put(v, value); });
    put(at + n, eol);
    free_ += n + eol.size();
    left_ -= n + eol.size();
    return QByteArrayView(at, n);
}

void ProfileDocument::setValue(QByteArrayView section, QByteArrayView key, const QString& value,
                               TextCodec& codec) {
    setRawValue(section, key, codec.encode(value));
}

int ProfileDocument::ensureSection(QByteArrayView section) {
    ensureLines();
    if (const int found = findSection(section); found >= 0)
        return found;
    const qsizetype n = section.size() + 2;
    char* const at = room(n);
    at[0] = '[';
    put(at + 1, section);
    at[n - 1] = ']';
    free_ += n;
    left_ -= n;
    const int line = insertAfter(tail_, QByteArrayView(at, n));
    sections_.push_back(
        {lines_[size_t(line)].text.sliced(1, section.size()), 0, 0, line, false, {}});
    const int si = int(sections_.size()) - 1;
    index(si);
    return si;
}

void ProfileDocument::setRawValue(int section, QByteArrayView key, QByteArrayView bytes) {
    ensureLines();
    Section& s = sections_[size_t(section)];
    if (Key* k = findKey(s, key)) {
        // The line's own line end is kept: it follows the new text.
        Line& l = lines_[size_t(k->line)];
        l.text = ownLine(k->name, bytes, eolOf(l));
        parseKey(l.text, k->name, k->value);
        return;
    }
    const int line = insertAfter(s.lastLine, ownLine(key, bytes));
    s.lastLine = line;
    Key added;
    parseKey(lines_[size_t(line)].text, added.name, added.value);
    added.line = line;
    if (s.added.empty())
        s.added.reserve(8); // a new section gets all its keys at once
    s.added.push_back(added);
}

QByteArray ProfileDocument::toBytes() const {
    if (lines_.empty())
        return bytes_;
    // Lines in file order, each with the line end it needs.
    const auto forEachLine = [&](auto take) {
        bool atLineStart = true;
        const auto line = [&](const Line& l, bool inserted) {
            if (inserted && !atLineStart)
                take(eol_);
            take(l.text);
            const QByteArrayView eol = eolOf(l);
            take(eol);
            if (!eol.isEmpty())
                atLineStart = true;
            else if (!l.text.isEmpty())
                atLineStart = false;
        };
        for (int i = 0; i <= lineCount_; ++i) {
            line(lines_[size_t(i)], false);
            for (int j = lines_[size_t(i)].next; j >= 0; j = lines_[size_t(j)].next)
                line(lines_[size_t(j)], true);
        }
    };
    qsizetype size = 0;
    forEachLine([&](QByteArrayView v) { size += v.size(); });
    QByteArray out(size, Qt::Uninitialized);
    char* p = out.data();
    forEachLine([&](QByteArrayView v) { p = put(p, v); });
    return out;
}
