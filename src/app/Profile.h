#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
class AnsiCodec;
}

// Longest value the settings reader gives back, in bytes of the file's encoding.
inline constexpr qsizetype kProfileValueMax = 79;

// A settings file in the common profile form, held as its bytes. Lines before the first section
// and lines without "=" are ignored; section and key names match without regard to case; the
// first of two equal sections or keys counts; blanks around names and values are dropped and one
// pair of matching quotes around a value is removed. Edits keep every other line byte for byte.
class ProfileDocument {
public:
    explicit ProfileDocument(QByteArray bytes = {});
    ProfileDocument(const ProfileDocument&) = delete;
    ProfileDocument& operator=(const ProfileDocument&) = delete;
    ProfileDocument(ProfileDocument&&) = default;
    ProfileDocument& operator=(ProfileDocument&&) = default;

    // The value as the reader sees it (trimmed, unquoted, up to a NUL), uncut; nullopt when the
    // section or the key is missing.
    std::optional<QByteArrayView> rawValue(QByteArrayView section, QByteArrayView key) const;

    // The value as the program reads it: cut to kProfileValueMax bytes on a character boundary,
    // "" when missing.
    QString value(QByteArrayView section, QByteArrayView key, platform::AnsiCodec& codec) const;

    // Sets a key: replaces the line of an existing key where it stands, adds a missing key at the
    // end of its section and a missing section at the end of the file.
    void setValue(QByteArrayView section, QByteArrayView key, const QString& value,
                  platform::AnsiCodec& codec);

    // The same for a value given as the bytes the file is to hold.
    void setRawValue(QByteArrayView section, QByteArrayView key, QByteArrayView bytes);

    QByteArray toBytes() const;

    // The bytes of one "key=value" line for value, quoted where needed so that it reads back the
    // same; CR and LF become spaces.
    static QByteArray formatLine(QByteArrayView key, const QString& value,
                                 platform::AnsiCodec& codec);
    // The same for a value given as the bytes the file is to hold.
    static QByteArray formatRawLine(QByteArrayView key, QByteArrayView value);

private:
    struct Line {
        QByteArrayView text;
        QByteArrayView eol;
        int next = -1; // line inserted after this one
    };
    struct Key {
        QByteArrayView name;
        QByteArrayView value;
        int line;
    };
    struct Section {
        std::vector<Key> keys;
        int lastLine; // last non-blank line of the section
    };
    struct FoldHash {
        size_t operator()(std::string_view s) const;
    };
    struct FoldEq {
        bool operator()(std::string_view a, std::string_view b) const;
    };

    void parse();
    int insertAfter(int line, QByteArray text);
    QByteArrayView own(QByteArray bytes);
    static void parseKey(QByteArrayView trimmed, QByteArrayView& name, QByteArrayView& value);

    QByteArray bytes_;
    QByteArrayView eol_;
    std::vector<Line> lines_; // lines_[0] is an empty start line; inserted lines follow the file's
    size_t originalLines_ = 0;
    int tail_ = 0; // last line in file order
    std::vector<Section> sections_;
    std::unordered_map<std::string_view, int, FoldHash, FoldEq> index_;
    std::deque<QByteArray> owned_; // storage of edited text; deque keeps views valid
};
