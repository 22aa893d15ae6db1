/*
 * Turns the "#FMS" lines of a report into the fields of an FmsData by fixed column positions. The
 * reader is a two-state loop: outside a table each line is tried as a head line, and an "ID/FREQ"
 * heading switches to rows until a line of dashes switches back. The row count runs on across
 * tables, so a later table continues the legs of an earlier one. Field lengths are cut once, at
 * the end.
 */
#include "fms/Import.h"
#include "fms/ImportLines.h"

#include "core/Text.h"

#include <cmath>

namespace {

// Shortens a distance longer than five characters: "1234.56" loses its fraction and becomes
// "1234", while "12345.6" still has five digits and becomes "12K".
QString distanceOf(const QString& line) {
    const QString d = trimEnd(import::columns(line, 15, 22));
    if (d.size() <= 5)
        return d;
    const double value = leadingNumber(d).value_or(0);
    const QString whole = numberText(std::floor(value));
    if (whole.size() < 5)
        return whole;
    return numberText(std::floor(value / 1000)) + u'K';
}

// Five characters are brought to hundreds of feet: "FL350" and "35000" both give "350". Any other
// length is kept as it stands.
QString cruiseAltitudeOf(const QString& line) {
    const QString a = trimEnd(import::columns(line, 14, 18));
    if (a.size() != 5)
        return a;
    if (import::columnsAre(line, 14, u"FL"))
        return trimEnd(import::columns(line, 16, 18));
    return numberText(leadingNumber(a).value_or(0) / 100);
}

// A "#FMS" line of the head block: every test that matches fills its field.
void readHeadLine(const QString& line, FmsData& d) {
    // The tests are independent because one line can hold two fields, such as DEP: at column 6 and
    // DES: at column 18. A later line with the same label replaces the value.
    if (import::columnsAre(line, 6, u"DEP:"))
        d.DEP = trimEnd(import::columns(line, 11, 14));
    if (import::columnsAre(line, 18, u"DES:"))
        d.DES = trimEnd(import::columns(line, 23, 26));
    if (import::columnsAre(line, 6, u"AIRCRAFT:"))
        d.AIRCRAFT = trimEnd(import::columns(line, 16, 25));
    if (import::columnsAre(line, 6, u"DISTANCE"))
        d.DISTANCE = distanceOf(line);
    if (import::columnsAre(line, 24, u"ETE:"))
        d.ETE = trimEnd(import::columns(line, 29, 38));
    if (import::columnsAre(line, 6, u"CRS-ALT"))
        d.CRSALT = cruiseAltitudeOf(line);
    if (import::columnsAre(line, 20, u"CRS-SPD"))
        d.CRSSPD = trimEnd(import::columns(line, 28, 30));
}

// r must be below kLegRows; the caller checks that. An entry without a frequency keeps its bare
// identifier.
void readRow(const QString& line, FmsData& d, int r) {
    const QString id = trimEnd(import::columns(line, 6, 9));
    d.IDFREQ[r] = trimEnd(import::columns(line, 11, 16)).isEmpty()
                      ? id
                      : import::idWithFrequency(id, trimEnd(import::columns(line, 11, 15)), true);
    d.ALTIT[r] = trimEnd(import::columns(line, 18, 22));
    d.HDG[r] = trimEnd(import::columns(line, 24, 26));
    d.DIS[r] = trimEnd(import::columns(line, 28, 30));
}

} // namespace

bool isFsfsReport(QByteArrayView bytes) {
    import::LineReader lines(bytes);
    for (QByteArrayView line; lines.next(line);)
        if (line.startsWith("#FMS"))
            return true;
    return false;
}

// Whatever the reason readFile fails, the result is one CantRead notice and untouched fields.
ImportResult ReadFsfsReport(const QString& path) {
    const FileRead file = readFile(path, kImportFileLimit);
    if (file.ok())
        return readFsfsReportBytes(file.bytes, path);
    ImportResult result;
    result.notices.push_back({ImportNotice::CantRead, path});
    return result;
}

ImportResult readFsfsReportBytes(QByteArrayView bytes, const QString& path) {
    ImportResult result;
    FmsData& d = result.fields;
    import::LineReader lines(bytes);
    TextCodec codec;
    bool inTable = false;
    int rows = 0;
    for (QByteArrayView raw; lines.next(raw);) {
        if (!raw.startsWith("#FMS")) // four ASCII bytes are four characters
            continue;
        const QString line = import::decodeColumns(raw, codec);
        if (!inTable) {
            readHeadLine(line, d);
            // Tested after the head fields, so the heading itself is never taken for a row.
            inTable = import::columnsAre(line, 8, u"ID/FREQ");
            continue;
        }
        if (import::columnsAre(line, 6, u"----------")) {
            inTable = false;
            continue;
        }
        // Checked before reading, so exactly kLegRows rows bring no notice; one more does, and the
        // rows already read are kept.
        if (rows == kLegRows) {
            result.notices.push_back({ImportNotice::NotAllRead, path});
            break;
        }
        readRow(line, d, rows++);
    }
    limitFields(d);
    return result;
}
