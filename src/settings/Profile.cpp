#include "settings/Profile.h"

#include "core/Encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Bytes that end a line or matter inside one.
constexpr auto kSpecial = [] {
    std::array<bool, 256> t{};
    t['\n'] = t['\r'] = t['='] = t['\0'] = true;
    return t;
}();

// The first byte from p on that kSpecial marks, or end. Lines are short and a catalogue long:
// sixteen bytes a step where the processor compares them at once, else eight.
const char* skipPlain(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), eq = _mm_set1_epi8('=');
    const __m128i nul = _mm_setzero_si128();
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, eq), _mm_cmpeq_epi8(v, nul)));
        if (const unsigned found = unsigned(_mm_movemask_epi8(hit)))
            return p + std::countr_zero(found);
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
        // A byte of the word that is one of them: the lowest marked byte is the first (one above
        // it may be marked wrongly, as borrows carry up).
        constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
        const auto zeros = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
        for (; end - p >= 8; p += 8) {
            std::uint64_t v;
            std::memcpy(&v, p, sizeof v);
            const std::uint64_t found = zeros(v ^ (ones * '\n')) | zeros(v ^ (ones * '\r')) |
                                        zeros(v ^ (ones * '=')) | zeros(v);
            if (found)
                return p + std::countr_zero(found) / 8;
        }
    }
#endif
    while (p < end && !kSpecial[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

// Copies v to out and gives the end; an empty view may have no data at all.
char* put(char* out, QByteArrayView v) {
    if (!v.isEmpty())
        std::memcpy(out, v.data(), size_t(v.size()));
    return out + v.size();
}

// [begin, end) without the blanks at its end.
QByteArrayView trimmedEnd(const char* begin, const char* end) {
    while (end > begin && isBlank(end[-1]))
        --end;
    return QByteArrayView(begin, end);
}

// For nothing but blanks the first loop runs b up to e, the second stops at once, and the result
// is empty.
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

// A lone quote character is no pair, and neither are two different quotes, so such values keep
// them.
bool quotedPair(QByteArrayView v) {
    return v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
}

const char* find(QByteArrayView v, char c) {
    return static_cast<const char*>(std::memchr(v.data(), c, size_t(v.size())));
}

// In UTF-8 every byte of a character beyond ASCII is 0x80 or above and compares as it is; in the
// ANSI code page the second byte of a double-byte character does too.
bool foldEqual(QByteArrayView a, QByteArrayView b, bool doubleByte) {
    if (a.size() != b.size())
        return false;
    if (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0)
        return true; // names are mostly written as they are looked for
    for (qsizetype i = 0; i < a.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(a[i]);
        if (c < 0x80) {
            if (foldAscii(a[i]) != foldAscii(b[i]))
                return false;
        } else if (a[i] != b[i]) {
            return false;
        } else if (doubleByte && ansiCharBytes(c) == 2 && i + 1 < a.size()) {
            // The second byte can have the value of an ASCII letter. Were it folded, a character
            // ending in 0x61 would equal another ending in 0x41, and two different names would be
            // taken for one.
            ++i;
            if (a[i] != b[i])
                return false;
        }
    }
    return true;
}

} // namespace

bool ProfileLines::next(ProfileLine& line) {
    if (at_ >= end_)
        return false;
    const char* const begin = at_;
    const char* p = begin;
    const char* eq = nullptr;
    bool nul = false;
    for (;;) {
        p = skipPlain(p, end_);
        if (p == end_ || *p == '\n' || *p == '\r')
            break;
        if (*p == '\0')
            nul = true;
        else if (!eq)
            eq = p;
        ++p;
    }
    line.text = QByteArrayView(begin, p);
    if (p < end_)
        p += (*p == '\r' && p + 1 < end_ && p[1] == '\n') ? 2 : 1;
    line.end = QByteArrayView(line.text.data() + line.text.size(), p);
    at_ = p;

    line.kind = ProfileLine::Blank;
    line.name = line.value = {};
    const char* first = begin; // the line's first byte but blanks
    while (first < line.text.end() && isBlank(*first))
        ++first;
    if (first == line.text.end())
        return true;
    line.kind = ProfileLine::Other;
    if (*first == '[') {
        QByteArrayView name(first + 1, line.text.end());
        if (const char* close = find(name, ']'))
            name = name.first(close - name.data());
        line.kind = ProfileLine::Section;
        line.name = trimmed(name);
        inSection_ = true;
    } else if (inSection_ && eq) {
        line.kind = ProfileLine::Key;
        line.name = trimmedEnd(first, eq);
        const char* v = eq + 1;
        while (v < line.text.end() && isBlank(*v))
            ++v;
        QByteArrayView value = trimmedEnd(v, line.text.end());
        if (quotedPair(value))
            value = value.sliced(1, value.size() - 2);
        if (nul)
            if (const char* at = find(value, '\0'))
                value = value.first(at - value.data());
        line.value = value;
    }
    return true;
}

// Leaves at_ at the start of the section line, its leading blanks included, so that next gives
// that line. Expects at_ to be at the start of a line, as it is after next. Without a further
// section it goes to the end.
void ProfileLines::skipToSection() {
    // A section line is one whose first byte but blanks is "[": each "[" is tried.
    for (const char* p = at_; p < end_; ++p) {
        p = static_cast<const char*>(std::memchr(p, '[', size_t(end_ - p)));
        if (!p)
            break;
        const char* start = p;
        // In "x [A]" the walk back stops at x, so that bracket is passed over; in "  [A]" it
        // reaches the start of the line.
        while (start > at_ && isBlank(start[-1]))
            --start;
        if (start == at_ || start[-1] == '\n' || start[-1] == '\r') {
            at_ = start;
            return;
        }
    }
    at_ = end_;
}

bool sameProfileNameFolded(QByteArrayView a, QByteArrayView b, FileEncoding encoding) {
    return foldEqual(a, b, encoding == FileEncoding::Ansi);
}

namespace {

// Bytes of the UTF-8 character at the start of s, or 0 when s does not start with one.
int utf8Character(QByteArrayView s, char32_t& c) {
    // s must not be empty, since its first byte is read at once.
    const auto b = [&](qsizetype i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    // Bytes 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only start overlong forms,
    // and leads from 0xF5 up would pass U+10FFFF.
    const int n = lead < 0x80   ? 1
                  : lead < 0xC2 ? 0
                  : lead < 0xE0 ? 2
                  : lead < 0xF0 ? 3
                  : lead < 0xF5 ? 4
                                : 0;
    if (n == 0 || n > s.size())
        return 0;
    // The shift leaves the lead byte's own bits. For E3 81 82, n is 3 and the mask 0x0F, so c
    // starts as 3, becomes 0xC1 and ends as 0x3042.
    c = n == 1 ? lead : lead & (0x7F >> n);
    for (int i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b(i) & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are no characters.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0;
    return n;
}

} // namespace

QByteArrayView profileCutLong(QByteArrayView held, FileEncoding encoding) {
    if (encoding == FileEncoding::Ansi)
        return ansiCut(held, kProfileValueMax);
    // No character takes more bytes in the code page than in UTF-8.
    if (held.size() <= kProfileValueMax)
        return held;
    qsizetype end = 0, size = 0;
    while (end < held.size()) {
        char32_t c = 0;
        const int n = utf8Character(held.sliced(end), c);
        // A byte that starts no character is one "?" in the code page.
        const qsizetype own = n > 0 ? ansiLength(c) : 1;
        if (size + own > kProfileValueMax)
            break;
        end += std::max(n, 1);
        size += own;
    }
    return held.first(end);
}

// Names that foldEqual calls equal must hash alike, so this walks the bytes as it does: ASCII
// letters folded, the second byte of a double-byte character as it stands. A change to one needs
// the same in the other, or lookups miss sections that are there.
size_t ProfileDocument::NameHash::operator()(QByteArrayView s) const {
    size_t h = 1469598103934665603ull;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        h = (h ^ static_cast<unsigned char>(c < 0x80 ? foldAscii(char(c)) : char(c))) *
            1099511628211ull;
        if (c >= 0x80 && doubleByte && ansiCharBytes(c) == 2 && i + 1 < s.size())
            h = (h ^ static_cast<unsigned char>(s[++i])) * 1099511628211ull;
    }
    return h;
}

bool ProfileDocument::NameEqual::operator()(QByteArrayView a, QByteArrayView b) const {
    return foldEqual(a, b, doubleByte);
}

// The bytes are taken over before parse runs, because lines, names and values then point into
// them.
ProfileDocument::ProfileDocument(QByteArray bytes, FileEncoding encoding)
    : bytes_(std::move(bytes)), encoding_(encoding), doubleByte_(encoding == FileEncoding::Ansi),
      index_(0, NameHash{doubleByte_}, NameEqual{doubleByte_}) {
    parse();
}

void ProfileDocument::parse() {
    // Gives insertAfter a line to hang on even when the file is empty. It also makes the file's
    // own lines count from 1.
    lines_.push_back({}); // the start, before the first line
    ProfileLines lines(bytes_);
    int current = -1; // section being read
    for (ProfileLine line; lines.next(line);) {
        lines_.push_back({line.text, line.end});
        const int at = int(lines_.size()) - 1;
        // The first line end found is used for inserted lines. If the file has none, CR LF is set
        // after the loop.
        if (eol_.isEmpty())
            eol_ = line.end;
        switch (line.kind) {
        case ProfileLine::Section:
            addSection(line.name, at);
            current = int(sections_.size()) - 1;
            break;
        case ProfileLine::Key:
            // A Key line comes only after a Section line, so current is at least 0 here.
            sections_[size_t(current)].lastLine = at;
            ++sections_[size_t(current)].keyCount;
            keys_.push_back({line.name, line.value, at});
            break;
        case ProfileLine::Other:
            // Blank lines do not move lastLine, so a key added later goes above the blank lines
            // that set off the next section.
            if (current >= 0)
                sections_[size_t(current)].lastLine = at;
            break;
        case ProfileLine::Blank:
            break;
        }
    }
    fileLines_ = int(lines_.size()) - 1;
    tail_ = fileLines_;
    if (eol_.isEmpty())
        eol_ = "\r\n";
}

void ProfileDocument::addSection(QByteArrayView name, int line) {
    const int at = int(sections_.size());
    // The section's keys begin at the present end of keys_ and follow without a gap, as parse
    // reads in file order. A section made later has none there; its keys go to added.
    sections_.push_back({name, int(keys_.size()), 0, line, false, {}});
    // try_emplace leaves an earlier entry alone, so of several sections with one name the first is
    // found and the others have counts false.
    sections_.back().counts = index_.try_emplace(name, at).second;
}

int ProfileDocument::findSection(QByteArrayView section) const {
    const auto found = index_.find(section);
    return found == index_.end() ? -1 : found->second;
}

int ProfileDocument::findSection(QByteArrayView section, int hint) const {
    // A wrong hint costs one comparison. Testing counts keeps a repeated section from being given
    // in place of the first.
    if (hint >= 0 && hint < int(sections_.size()) && sections_[size_t(hint)].counts &&
        foldEqual(sections_[size_t(hint)].name, section, doubleByte_))
        return hint;
    return findSection(section);
}

// The first match wins, so a key repeated in the section gives its first line, and that is also
// the one setRawValue changes.
const ProfileDocument::Key* ProfileDocument::findKey(const Section& s, QByteArrayView key) const {
    for (int i = s.firstKey; i < s.firstKey + s.keyCount; ++i)
        if (foldEqual(keys_[size_t(i)].name, key, doubleByte_))
            return &keys_[size_t(i)];
    for (const Key& k : s.added)
        if (foldEqual(k.name, key, doubleByte_))
            return &k;
    return nullptr;
}

std::optional<QByteArrayView> ProfileDocument::rawValue(int section, QByteArrayView key) const {
    // Accepts the -1 of findSection, so a missing section reads like a missing key.
    if (section < 0)
        return std::nullopt;
    if (const Key* k = findKey(sections_[size_t(section)], key))
        return k->value;
    return std::nullopt;
}

bool ProfileDocument::sameName(QByteArrayView a, QByteArrayView b) const {
    return foldEqual(a, b, doubleByte_);
}

QByteArrayView ProfileDocument::cutValue(int section, QByteArrayView key) const {
    const auto raw = rawValue(section, key);
    // A missing key and an empty value both come out empty here; rawValue tells them apart.
    return raw ? profileCut(*raw, encoding_) : QByteArrayView();
}

QString ProfileDocument::value(int section, QByteArrayView key, TextCodec& codec) const {
    return codec.decode(cutValue(section, key));
}

// New lines go to the end of lines_ and are placed by the next links alone, so line numbers
// already held stay valid. The text is not copied and must outlive the document's use of it.
int ProfileDocument::insertAfter(int line, QByteArrayView text) {
    const int k = int(lines_.size());
    lines_.push_back({text, {}, lines_[size_t(line)].next, true});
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
    // The value is written one byte late to leave room for an opening quote. If no quotes are
    // needed it is moved back over that byte.
    char* const v = p + 1;
    fill(v);
    for (char* q = v; q < v + length; ++q)
        if (*q == '\r' || *q == '\n')
            *q = ' ';
    const QByteArrayView written(v, length);
    // The reader would strip outer blanks or a pair of quotes, so such values get a pair around
    // them: "x" with its quotes is written as ""x"" and reads back as "x". Tested after line ends
    // became spaces, since those may now be at an edge.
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
    // Grown for the longest form, then cut to the length really written.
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

QByteArrayView ProfileDocument::storeLine(QByteArrayView key, QByteArrayView value) {
    // The view given back points into this string, and a short string keeps its characters inside
    // the object, so stored_ must not move its strings as it grows.
    std::string& line = stored_.emplace_back(size_t(key.size() + value.size() + 4), '\0');
    line.resize(
        size_t(formatInto(line.data(), key, value.size(), [&](char* v) { put(v, value); })));
    return QByteArrayView(line.data(), qsizetype(line.size()));
}

void ProfileDocument::setValue(QByteArrayView section, QByteArrayView key, const QString& value,
                               TextCodec& codec) {
    setRawValue(section, key, codec.encode(value));
}

int ProfileDocument::ensureSection(QByteArrayView section) {
    if (const int found = findSection(section); found >= 0)
        return found;
    std::string& text = stored_.emplace_back("[");
    text.append(section.data(), size_t(section.size()));
    text.push_back(']');
    const QByteArrayView line(text.data(), qsizetype(text.size()));
    // The name is taken from the stored line, because the argument may be a short-lived buffer, as
    // in appendPlans. The line goes after tail_, so a new section stands at the end.
    addSection(line.sliced(1, section.size()), insertAfter(tail_, line));
    return int(sections_.size()) - 1;
}

void ProfileDocument::setRawValue(int section, QByteArrayView key, QByteArrayView bytes) {
    Section& s = sections_[size_t(section)];
    // Name and value of a stored line as the reader sees them.
    const auto split = [](QByteArrayView text, Key& k) {
        ProfileLine line;
        // Started as if inside a section; otherwise the line would be read as Other and give no
        // name. Reading it back makes later lookups see what a reload would.
        ProfileLines(text, true).next(line);
        k.name = line.name;
        k.value = line.value;
    };
    if (const Key* found = findKey(s, key)) {
        // The line keeps its own line end.
        Key& k = const_cast<Key&>(*found);
        // Writes the name as the file spells it, whatever capitals the caller used. split then
        // points name and value at the new line.
        lines_[size_t(k.line)].text = storeLine(k.name, bytes);
        split(lines_[size_t(k.line)].text, k);
        return;
    }
    const int line = insertAfter(s.lastLine, storeLine(key, bytes));
    // The next new key follows this one, so keys keep the order in which they were set.
    s.lastLine = line;
    Key added{{}, {}, line};
    split(lines_[size_t(line)].text, added);
    if (s.added.empty())
        s.added.reserve(8); // a new section gets all its keys at once
    s.added.push_back(added);
}

QByteArray ProfileDocument::toBytes() const {
    if (stored_.empty())
        return bytes_;
    // Lines in file order, each with the line end it needs.
    const auto forEachLine = [&](auto take) {
        bool atLineStart = true;
        const auto line = [&](const Line& l) {
            // Needed when the file's last line has no line end: adding y=2 after "[A]\nx=1" gives
            // "[A]\nx=1\ny=2\n", not "x=1y=2".
            if (l.inserted && !atLineStart)
                take(eol_);
            take(l.text);
            const QByteArrayView eol = l.inserted ? eol_ : l.end;
            take(eol);
            if (!eol.isEmpty())
                atLineStart = true;
            else if (!l.text.isEmpty())
                atLineStart = false;
        };
        for (int i = 0; i <= fileLines_; ++i) {
            line(lines_[size_t(i)]);
            // Inserted lines hang in a chain on the file line they follow; a negative index ends
            // it.
            for (int j = lines_[size_t(i)].next; j >= 0; j = lines_[size_t(j)].next)
                line(lines_[size_t(j)]);
        }
    };
    qsizetype size = 0;
    // The same walk first counts and then copies, so both must produce the same pieces for the
    // buffer to fit exactly.
    forEachLine([&](QByteArrayView v) { size += v.size(); });
    QByteArray out(size, Qt::Uninitialized);
    char* p = out.data();
    forEachLine([&](QByteArrayView v) { p = put(p, v); });
    return out;
}
