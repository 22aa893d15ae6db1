#pragma once

// What both importers share: reading a file's lines and taking columns of them.

#include "core/Encoding.h"
#include "core/Files.h"
#include "fms/PageText.h"

#include <QByteArrayView>
#include <QString>

#include <cstring>

namespace import {

// The lines of a file's bytes, each without its line end; CR LF, LF or a lone CR ends a line.
class LineReader {
public:
    explicit LineReader(QByteArrayView bytes)
        : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    bool next(QByteArrayView& line) {
        if (p_ == end_)
            return false;
        // The first LF, then a CR before it, each found by memchr, which takes many bytes a step.
        const char* lf = static_cast<const char*>(std::memchr(p_, '\n', size_t(end_ - p_)));
        const char* stop = lf ? lf : end_;
        if (const void* cr = std::memchr(p_, '\r', size_t(stop - p_)))
            stop = static_cast<const char*>(cr);
        line = QByteArrayView(p_, stop);
        if (stop < end_)
            stop += (*stop == '\r' && stop + 1 < end_ && stop[1] == '\n') ? 2 : 1;
        p_ = stop;
        return true;
    }

private:
    const char* p_;
    const char* end_;
};

// No column beyond this one is read, and no character takes more than two bytes, so only the
// first 2 * kLastColumn bytes of a line are decoded, however long it is.
inline constexpr int kLastColumn = 96;

inline QString decodeColumns(QByteArrayView line, TextCodec& codec) {
    return codec.decode(ansiCut(line, 2 * kLastColumn));
}

// Columns a to b (1-based, inclusive) of line: what the line has of them.
inline QString columns(const QString& line, int a, int b) {
    return line.mid(a - 1, b - a + 1);
}

inline bool columnsAre(const QString& line, int a, QStringView text) {
    return QStringView(line).mid(a - 1, text.size()) == text;
}

// An identifier and a radio frequency as one ID/FREQ: the identifier made up to three characters
// with spaces (an empty one too when padEmpty), "/" and the frequency.
inline QString idWithFrequency(const QString& id, const QString& freq, bool padEmpty) {
    const bool pad = id.size() < 3 && (padEmpty || !id.isEmpty());
    return (pad ? id.leftJustified(3, u' ') : id) + u'/' + freq;
}

// text through RoundToWhole when it is longer than length characters.
inline QString roundedBeyond(const QString& text, int length) {
    return text.size() > length ? RoundToWhole(text) : text;
}

} // namespace import
