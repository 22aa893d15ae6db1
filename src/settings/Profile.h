#pragma once

#include "core/Encoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Longest value the settings reader gives back, in bytes of the file's encoding.
inline constexpr qsizetype kProfileValueMax = 79;

// One line of a profile file as the reader sees it.
struct ProfileLine {
    enum Kind {
        Blank,   // nothing but blanks
        Other,   // before the first section, or without "="
        Section, // "[" name "]"
        Key,     // name "=" value, in a section
    };
    Kind kind = Blank;
    QByteArrayView text;  // the line as it stands, without its line end
    QByteArrayView end;   // its line end: CR LF, LF, a lone CR, or nothing at the end of the file
    QByteArrayView name;  // of the section or the key, trimmed
    QByteArrayView value; // of the key: trimmed, one pair of matching quotes off, up to a NUL
};

// Splits the held text of a profile file into lines: the one place that knows the line rules.
// A line ends at CR LF, LF or a lone CR. Blanks around names and values are dropped; a section
// name is what stands between "[" and the first "]" (or the end of the line); a key is split at
// its first "="; one pair of matching quotes around a value is removed and the value ends at a
// NUL. Lines before the first section are no keys.
class ProfileLines {
public:
    // inSection: the text stands inside a section already.
    explicit ProfileLines(QByteArrayView bytes, bool inSection = false)
        : at_(bytes.data()), end_(bytes.data() + bytes.size()), inSection_(inSection) {}
    // The next line; false at the end of the text.
    bool next(ProfileLine& line);
    // Passes over the lines up to the next section line, without reading them.
    void skipToSection();

private:
    const char* at_;
    const char* end_;
    bool inSection_;
};

// Whether two names match as section and key names do, in text held in that encoding: ASCII
// letters without regard to case, the bytes of a character of more than one byte exactly.
inline bool sameProfileName(QByteArrayView a, QByteArrayView b, FileEncoding encoding);

// The longest prefix of a value that the reader gives back: for a file in the ANSI code page at
// most kProfileValueMax bytes; for a Unicode file (held as UTF-8) what fits in that many bytes once
// converted to the ANSI code page, a character the code page lacks taking one byte for each of its
// UTF-16 units. Never splits a character.
inline QByteArrayView profileCut(QByteArrayView held, FileEncoding encoding);

// A settings file in the common profile form, held as its bytes (held text of its encoding: the
// ANSI code page, or UTF-8 for every Unicode file), read through ProfileLines. Section and key
// names match as sameProfileName matches them; the first of two equal sections or keys counts.
// Edits keep every other line byte for byte.
class ProfileDocument {
public:
    explicit ProfileDocument(QByteArray bytes = {}, FileEncoding encoding = FileEncoding::Ansi);

    FileEncoding encoding() const { return encoding_; }
    ProfileDocument(const ProfileDocument&) = delete;
    ProfileDocument& operator=(const ProfileDocument&) = delete;
    ProfileDocument(ProfileDocument&&) = default;
    ProfileDocument& operator=(ProfileDocument&&) = default;

    // The sections in file order (a name that stands twice is there twice; findSection finds
    // the first).
    int sectionCount() const { return int(sections_.size()); }
    QByteArrayView sectionName(int section) const { return sections_[size_t(section)].name; }

    // Index of the section of that name, or -1.
    int findSection(QByteArrayView section) const;
    // The same, trying the section at index hint first: sections that are read in file order
    // are found without a look-up.
    int findSection(QByteArrayView section, int hint) const;

    // The value as the reader sees it (trimmed, unquoted, up to a NUL), uncut; nullopt when the
    // section or the key is missing.
    std::optional<QByteArrayView> rawValue(int section, QByteArrayView key) const;
    std::optional<QByteArrayView> rawValue(QByteArrayView section, QByteArrayView key) const {
        return rawValue(findSection(section), key);
    }

    // The value as the program reads it: cut as profileCut cuts it, "" when missing.
    QString value(int section, QByteArrayView key, TextCodec& codec) const;
    QString value(QByteArrayView section, QByteArrayView key, TextCodec& codec) const {
        return value(findSection(section), key, codec);
    }

    // Calls fn(name, value) for each key of the section in file order, with the value as
    // rawValue() gives it; where a name stands twice, the first is the one that counts.
    template <class Fn> void forEachKey(int section, Fn&& fn) const {
        if (section < 0)
            return;
        const Section& s = sections_[size_t(section)];
        for (int i = s.firstKey; i < s.firstKey + s.keyCount; ++i)
            fn(keys_[size_t(i)].name, keys_[size_t(i)].value);
        for (const Key& k : s.added)
            fn(k.name, k.value);
    }

    // Whether two names match as section and key names do.
    bool sameName(QByteArrayView a, QByteArrayView b) const;

    // The value as value() reads it, undecoded.
    QByteArrayView cutValue(int section, QByteArrayView key) const;

    // Sets a key: replaces the line of an existing key where it stands, adds a missing key at the
    // end of its section and a missing section at the end of the file.
    void setValue(QByteArrayView section, QByteArrayView key, const QString& value,
                  TextCodec& codec);

    // The same for a value given as the bytes the file is to hold.
    void setRawValue(QByteArrayView section, QByteArrayView key, QByteArrayView bytes) {
        setRawValue(ensureSection(section), key, bytes);
    }
    void setRawValue(int section, QByteArrayView key, QByteArrayView bytes);

    // Index of the section of that name; a missing one is added at the end of the file.
    int ensureSection(QByteArrayView section);

    // The file's text with every edit; the bytes it was made from while there is none.
    QByteArray toBytes() const;

    // Appends one "key=value" line and then eol: value is quoted where needed so that it reads
    // back the same, and CR and LF become spaces.
    static void appendLine(QByteArray& out, QByteArrayView key, const QString& value,
                           TextCodec& codec, QByteArrayView eol = {});
    // The same for a value given as the bytes the file is to hold.
    static void appendRawLine(QByteArray& out, QByteArrayView key, QByteArrayView value,
                              QByteArrayView eol = {});

private:
    struct Key {
        QByteArrayView name;
        QByteArrayView value;
        int line;
    };
    struct Section {
        QByteArrayView name;
        int firstKey; // the section's keys as read stand together in keys_
        int keyCount;
        int lastLine;           // last non-blank line of the section
        bool counts = false;    // the first section of its name, the one that is read
        std::vector<Key> added; // keys written into it later
    };
    // One line in file order.
    struct Line {
        QByteArrayView text;
        QByteArrayView end; // the file's line end after text; an inserted line has none of its own
        int next = -1;      // line inserted after this one
        bool inserted = false;
    };
    // Folds names as sameProfileName compares them, for the index of sections.
    struct NameHash {
        bool doubleByte;
        size_t operator()(QByteArrayView name) const;
    };
    struct NameEqual {
        bool doubleByte;
        bool operator()(QByteArrayView a, QByteArrayView b) const;
    };

    void parse();
    void addSection(QByteArrayView name, int line);
    const Key* findKey(const Section& s, QByteArrayView key) const;
    int insertAfter(int line, QByteArrayView text); // text is stored already
    // A formatted key line, in storage that stays where it is.
    QByteArrayView storeLine(QByteArrayView key, QByteArrayView value);

    QByteArray bytes_;
    FileEncoding encoding_;
    bool doubleByte_; // held in the ANSI code page, whose second bytes may look like ASCII
    QByteArrayView eol_;
    std::vector<Key> keys_;
    std::vector<Section> sections_;
    std::unordered_map<QByteArrayView, int, NameHash, NameEqual> index_; // the first of each name
    std::vector<Line> lines_; // lines_[0] is an empty start line, then the file's lines
    int fileLines_ = 0;       // lines of the file, numbered from 1; inserted lines follow them
    int tail_ = 0;            // last line in file order
    std::deque<std::string> stored_; // text of edited lines; a deque never moves its elements
};

// The out-of-line parts of sameProfileName and profileCut; the short cases, which are nearly all,
// stay inline for the reader of a long catalogue.
bool sameProfileNameFolded(QByteArrayView a, QByteArrayView b, FileEncoding encoding);
QByteArrayView profileCutLong(QByteArrayView held, FileEncoding encoding);

inline bool sameProfileName(QByteArrayView a, QByteArrayView b, FileEncoding encoding) {
    if (a.size() != b.size())
        return false;
    // Names are mostly written as they are looked for.
    qsizetype i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    return i == a.size() || sameProfileNameFolded(a, b, encoding);
}

inline QByteArrayView profileCut(QByteArrayView held, FileEncoding encoding) {
    // No character takes more bytes in the code page than in UTF-8.
    return held.size() <= kProfileValueMax ? held : profileCutLong(held, encoding);
}
