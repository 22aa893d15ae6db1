/*
 * Reads a settings file into lines, sections and keys and writes it back with edits. The
 * constructor runs parse, which fills lines_, sections_ and index_ with views into bytes_, so
 * bytes_ must not change afterwards. Lookups go through index_ to a section and then along its
 * keys. An edit stores its text in owned_ and either repoints an existing line or links a new one
 * in with insertAfter; toBytes walks the file's lines and these links to give the result.
 */
#include "Profile.h"

#include "ui/Platform.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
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

std::string_view sv(QByteArrayView v) {
    return {v.data(), size_t(v.size())};
}

// The length test keeps a lone quote character from counting as both ends of a pair.
bool quotedPair(QByteArrayView v) {
    return v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
}

} // namespace

// Folds ASCII case before mixing in a byte, but takes the second byte of a two-byte character as
// it is, since it may have the value of an ASCII letter. Names that FoldEq finds equal must hash
// alike, so both step through characters the same way.
size_t ProfileDocument::FoldHash::operator()(std::string_view s) const {
    size_t h = 1469598103934665603ull;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        h = (h ^ static_cast<unsigned char>(foldAscii(char(c)))) * 1099511628211ull;
        if (platform::ansiCharBytes(c) == 2 && i + 1 < s.size()) {
            ++i;
            h = (h ^ static_cast<unsigned char>(s[i])) * 1099511628211ull;
        }
    }
    return h;
}

bool ProfileDocument::FoldEq::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(a[i]);
        // Both bytes of a two-byte character must match exactly, as folding the second could make
        // two different characters equal.
        if (platform::ansiCharBytes(c) == 2 && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
            ++i;
        } else if (foldAscii(a[i]) != foldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

ProfileDocument::ProfileDocument(QByteArray bytes) : bytes_(std::move(bytes)) {
    parse();
}

// The line must contain "="; the first one divides it, so later ones belong to the value. Outer
// blanks are dropped before the quotes, so blanks inside quotes survive: A = " x " gives the name
// A and a value of x with a blank on both sides.
void ProfileDocument::parseKey(QByteArrayView line, QByteArrayView& name, QByteArrayView& value) {
    const qsizetype eq = line.indexOf('=');
    name = trimmed(line.first(eq));
    value = trimmed(line.sliced(eq + 1));
    if (quotedPair(value))
        value = value.sliced(1, value.size() - 2);
    const qsizetype nul = value.indexOf('\0');
    if (nul >= 0)
        value = value.first(nul);
}

void ProfileDocument::parse() {
    const QByteArrayView all(bytes_);
    lines_.clear();
    // tail_ and insertAfter need a line to start from even when the file is empty.
    lines_.push_back({});
    lines_.reserve(size_t(all.size() / 16 + 2));
    int current = -1; // section being read
    qsizetype pos = 0;
    while (pos < all.size()) {
        qsizetype end = pos;
        while (end < all.size() && all[end] != '\n' && all[end] != '\r')
            ++end;
        qsizetype next = end;
        // CR LF counts as one line end, a lone CR or LF too; at the end of the bytes next equals
        // end and eol stays empty.
        if (next < all.size())
            next += (all[next] == '\r' && next + 1 < all.size() && all[next + 1] == '\n') ? 2 : 1;
        const QByteArrayView text = all.sliced(pos, end - pos);
        const QByteArrayView eol = all.sliced(end, next - end);
        if (eol_.isEmpty() && !eol.isEmpty())
            eol_ = eol;
        const int lineNo = int(lines_.size());
        lines_.push_back({text, eol});
        pos = next;

        const QByteArrayView t = trimmed(text);
        if (t.startsWith('[')) {
            QByteArrayView name = t.sliced(1);
            const qsizetype close = name.indexOf(']');
            if (close >= 0)
                name = name.first(close);
            sections_.push_back({{}, lineNo});
            const int idx = int(sections_.size()) - 1;
            const auto [it, inserted] = index_.try_emplace(sv(trimmed(name)), idx);
            // A repeated section is kept apart from the first so that it is never read.
            current = idx;
            (void)it;
            (void)inserted;
        } else if (current >= 0 && !t.isEmpty()) {
            // Blank lines don't move lastLine, so a key added later goes above the blank lines
            // that separate this section from the next.
            sections_[size_t(current)].lastLine = lineNo;
            if (t.contains('=')) {
                Key k;
                parseKey(t, k.name, k.value);
                k.line = lineNo;
                sections_[size_t(current)].keys.push_back(k);
            }
        }
    }
    if (eol_.isEmpty())
        eol_ = "\r\n";
    // Lines added later lie past this count and are reached through next alone.
    originalLines_ = lines_.size();
    tail_ = int(lines_.size()) - 1;
}

std::optional<QByteArrayView> ProfileDocument::rawValue(QByteArrayView section,
                                                        QByteArrayView key) const {
    const auto it = index_.find(sv(section));
    if (it == index_.end())
        return std::nullopt;
    const FoldEq eq;
    for (const Key& k : sections_[size_t(it->second)].keys)
        if (eq(sv(k.name), sv(key)))
            return k.value;
    return std::nullopt;
}

QString ProfileDocument::value(QByteArrayView section, QByteArrayView key,
                               platform::AnsiCodec& codec) const {
    const auto raw = rawValue(section, key);
    if (!raw)
        return {};
    return codec.decode(platform::ansiCut(*raw, kProfileValueMax));
}

QByteArrayView ProfileDocument::own(QByteArray bytes) {
    owned_.push_back(std::move(bytes));
    return owned_.back();
}

int ProfileDocument::insertAfter(int line, QByteArray text) {
    const int k = int(lines_.size());
    lines_.push_back({own(std::move(text)), eol_, lines_[size_t(line)].next});
    lines_[size_t(line)].next = k;
    if (tail_ == line)
        tail_ = k;
    return k;
}

QByteArray ProfileDocument::formatLine(QByteArrayView key, const QString& value,
                                       platform::AnsiCodec& codec) {
    return formatRawLine(key, codec.encode(value));
}

QByteArray ProfileDocument::formatRawLine(QByteArrayView key, QByteArrayView value) {
    // No lead or trail byte of the ANSI encodings is CR or LF, so this never splits a character.
    QByteArray replaced;
    if (value.contains('\r') || value.contains('\n')) {
        replaced = value.toByteArray().replace('\r', ' ').replace('\n', ' ');
        value = replaced;
    }
    // A value that itself stands in quotes needs a further pair, because parseKey removes one: "A"
    // is written as ""A"" and reads back as "A".
    const bool needsQuotes =
        (!value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()))) ||
        quotedPair(value);
    QByteArray line;
    line.reserve(key.size() + value.size() + 3);
    line.append(key).append('=');
    if (needsQuotes)
        line.append('"').append(value).append('"');
    else
        line.append(value);
    return line;
}

void ProfileDocument::setValue(QByteArrayView section, QByteArrayView key, const QString& value,
                               platform::AnsiCodec& codec) {
    setRawValue(section, key, codec.encode(value));
}

void ProfileDocument::setRawValue(QByteArrayView section, QByteArrayView key,
                                  QByteArrayView bytes) {
    auto it = index_.find(sv(section));
    if (it == index_.end()) {
        QByteArray header;
        header.append('[').append(section).append(']');
        const int line = insertAfter(tail_, std::move(header));
        sections_.push_back({{}, line});
        // The index key is a view, so it is taken from the stored header line, which lives as long
        // as the document; section may point to a temporary of the caller.
        it = index_
                 .try_emplace(sv(lines_[size_t(line)].text.sliced(1, section.size())),
                              int(sections_.size()) - 1)
                 .first;
    }
    Section& s = sections_[size_t(it->second)];
    const FoldEq eq;
    for (Key& k : s.keys) {
        if (eq(sv(k.name), sv(key))) {
            // Keeps the key's spelling from the file. The line's eol and next stay, so its place
            // and links don't change.
            const QByteArrayView text = own(formatRawLine(k.name, bytes));
            lines_[size_t(k.line)].text = text;
            parseKey(text, k.name, k.value);
            return;
        }
    }
    const int line = insertAfter(s.lastLine, formatRawLine(key, bytes));
    s.lastLine = line;
    Key k;
    parseKey(lines_[size_t(line)].text, k.name, k.value);
    k.line = line;
    s.keys.push_back(k);
}

QByteArray ProfileDocument::toBytes() const {
    QByteArray out;
    out.reserve(bytes_.size() + qsizetype(owned_.size()) * 24);
    const auto put = [&](const Line& l, bool inserted) {
        // The file's last line may lack a line end: adding Y=2 after a final X=1 must give two
        // lines, not X=1Y=2.
        if (inserted && !out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
            out.append(eol_);
        out.append(l.text).append(l.eol);
    };
    for (size_t i = 0; i < originalLines_; ++i) {
        put(lines_[i], false);
        for (int j = lines_[i].next; j >= 0; j = lines_[size_t(j)].next)
            put(lines_[size_t(j)], true);
    }
    return out;
}
