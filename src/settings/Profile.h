#pragma once

#include "core/Encoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Longest value the settings reader gives back, in bytes of the file's encoding.
inline constexpr qsizetype kProfileValueMax = 79;

// What a reader of a profile file in one pass is told, line by line in file order: each
// section's name, and each key of a section with its value, names and values as the reader sees
// them (trimmed, one pair of quotes off, the value up to a NUL; uncut). Lines before the first
// section and lines without "=" are not told.
class ProfileVisitor {
public:
    virtual ~ProfileVisitor() = default;
    virtual void section(QByteArrayView name) = 0;
    virtual void key(QByteArrayView name, QByteArrayView value) = 0;
};

// Reads bytes in one pass, without an index: for readers that look at each line once.
void scanProfile(QByteArrayView bytes, ProfileVisitor& visitor);

// Whether two names match as section and key names do, in text held in that encoding.
bool sameProfileName(QByteArrayView a, QByteArrayView b, FileEncoding encoding);

// A settings file in the common profile form, held as its bytes (held text of its encoding: the
// ANSI code page, or UTF-8 for every Unicode file). Lines before the first section
// and lines without "=" are ignored; section and key names match without regard to case; the
// first of two equal sections or keys counts; blanks around names and values are dropped and one
// pair of matching quotes around a value is removed. Edits keep every other line byte for byte.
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

    // The value as the program reads it: cut to kProfileValueMax bytes on a character boundary,
    // "" when missing.
    QString value(int section, QByteArrayView key, TextCodec& codec) const;
    QString value(QByteArrayView section, QByteArrayView key, TextCodec& codec) const {
        return value(findSection(section), key, codec);
    }

    // Calls fn(name, value) for each key of the section in file order, with the value as
    // cutValue() gives it. Where a name stands twice, the first is the one that counts.
    template <class Fn> void forEachKey(int section, Fn&& fn) const {
        if (section < 0)
            return;
        const Section& s = sections_[size_t(section)];
        for (int i = s.firstKey; i < s.firstKey + s.keyCount; ++i)
            fn(keys_[size_t(i)].name, cut(keys_[size_t(i)].value));
        for (const Key& k : s.added)
            fn(k.name, cut(k.value));
    }

    // Whether two names match as section and key names do: ASCII letters without regard to
    // case, the bytes of a character of more than one byte exactly.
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

    QByteArray toBytes() const;

    // The name and value of a trimmed key line whose first "=" is at eq; the value up to a NUL
    // where the line may hold one.
    static void splitKey(QByteArrayView trimmed, const char* eq, bool mayHoldNul,
                         QByteArrayView& name, QByteArrayView& value);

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
    // One line in file order; only built once the document is edited.
    struct Line {
        QByteArrayView text;
        int next = -1;     // line inserted after this one
        int eolBytes = -1; // of the file's line end that follows text; -1: an inserted line
    };
    QByteArrayView eolOf(const Line& l) const {
        return l.eolBytes < 0 ? eol_ : QByteArrayView(l.text.data() + l.text.size(), l.eolBytes);
    }

    QByteArrayView cut(QByteArrayView raw) const;
    void parse();
    void index(int section);
    void ensureLines();
    Key* findKey(Section& s, QByteArrayView key);
    const Key* findKey(const Section& s, QByteArrayView key) const;
    int insertAfter(int line, QByteArrayView text); // text is owned already
    char* room(qsizetype bytes);                    // free storage for at least that many bytes
    // A formatted line in storage of its own, followed there by eol.
    QByteArrayView ownLine(QByteArrayView key, QByteArrayView value, QByteArrayView eol = {});
    static void parseKey(QByteArrayView trimmed, QByteArrayView& name, QByteArrayView& value);

    QByteArray bytes_;
    FileEncoding encoding_;
    bool dbcs_; // held in the ANSI code page, whose second bytes may look like ASCII
    QByteArrayView eol_;
    std::vector<Key> keys_;
    std::vector<Section> sections_;
    std::vector<int> buckets_; // open addressing over sections_ by folded name, -1 for empty
    int lineCount_ = 0;        // lines of the file, numbered from 1
    std::vector<Line> lines_;  // lines_[0] is an empty start line; inserted lines follow the file's
    int tail_ = 0;             // last line in file order
    // Storage of edited text, in blocks that never move, so that views into them stay valid.
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;
    qsizetype left_ = 0;
};
