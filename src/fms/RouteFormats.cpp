/*
 * Tells a route file's format by its content, not its extension, and hands the bytes to that
 * format's reader. readRouteFile loads a file and passes it to readRouteBytes, which sums the
 * bytes up once with routeContent and walks kFormats until a recogniser accepts them. The open
 * dialog's patterns come from the same table, so a row there serves both reading and filtering.
 * Separate helpers name a plan by its two ends and turn import notices into messages.
 */
#include "fms/RouteFormats.h"

#include "core/Files.h"
#include "core/Platform.h"
#include "fms/PlanRoute.h"

#include <QXmlStreamReader>

namespace {

ImportResult readNav(QByteArrayView bytes, const QString& path) {
    return readNavPlanBytes(bytes, path, navIniPath());
}

// With no uri given, only a root element in no namespace matches, since xmlNamespace is then
// empty.
bool rootIs(const RouteContent& c, QStringView name, QStringView uri = {}) {
    return c.xmlRoot == name && c.xmlNamespace == uri;
}

// The formats, tried in this order: the first that recognises a file reads it.
constexpr RouteFormat kFormats[] = {
    {"PLN", "*.pln", false, Course::True,
     [](const RouteContent& c) { return rootIs(c, u"SimBase.Document"); },
     plan::importWith<plan::readPln>},
    {"X-Plane FMS", "*.fms", false, Course::True,
     [](const RouteContent& c) { return plan::xplaneFmsVersion(c.bytes) != 0; },
     plan::importWith<plan::readFms>},
    {"Garmin FlightPlan v1", "*.fpl", false, Course::True, plan::isGarminFpl,
     plan::importWith<plan::readGarminFpl>},
    {"LNMPLN", "*.lnmpln;*.lnm", false, Course::True, plan::isLnmpln,
     plan::importWith<plan::readLnmpln>},
    {"SimBrief OFP", "*.xml;*.json", false, Course::Magnetic, plan::isSimBrief,
     plan::importWith<plan::readSimBrief>},
    {"NAV", "*.txt", true, Course::Magnetic,
     [](const RouteContent& c) { return isNavOutput(c.bytes); }, readNav},
    {"FSFS", "*.rpt", true, Course::Magnetic,
     [](const RouteContent& c) { return isFsfsReport(c.bytes); }, readFsfsReportBytes},
};

} // namespace

RouteContent routeContent(QByteArrayView bytes) {
    RouteContent c;
    // A view, not a copy: the caller's buffer must outlive the RouteContent.
    c.bytes = bytes;
    // The mark and blanks are dropped only to look at the first character; c.bytes keeps the whole
    // file for recognisers and readers.
    QByteArrayView text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    text = text.trimmed();
    c.json = text.startsWith('{');
    // XML: UTF-16 with its mark, or text that opens with an element or declaration.
    if (text.startsWith('<') || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // fromRawData copies nothing, and reading stops at the first element, so a large document
        // costs little here.
        QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), bytes.size()));
        while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
        }
        // False when the loop ended on an error or the document's end; both names then stay empty
        // and no XML format matches.
        if (xml.isStartElement()) {
            c.xmlRoot = xml.name().toString();
            c.xmlNamespace = xml.namespaceUri().toString();
        }
    }
    return c;
}

std::span<const RouteFormat> routeFormats() {
    return kFormats;
}

RouteImport readRouteBytes(QByteArrayView bytes, const QString& path) {
    RouteImport got;
    if (bytes.size() > kImportFileLimit) {
        got.result.notices.push_back({ImportNotice::CantRead, path});
        return got;
    }
    const RouteContent content = routeContent(bytes);
    for (const RouteFormat& f : kFormats) {
        if (f.recognise(content)) {
            // Points into the static table, so it stays valid after the return. It is set even if
            // the reader then refuses the file; later formats are not tried.
            got.format = &f;
            got.result = f.read(bytes, path);
            return got;
        }
    }
    got.result.notices.push_back(
        {ImportNotice::NotPlan, path, QStringLiteral("none of the route formats")});
    return got;
}

RouteImport readRouteFile(const QString& path) {
    const FileRead file = readFile(path, kImportFileLimit);
    if (!file.ok()) {
        RouteImport got;
        got.result.notices.push_back({ImportNotice::CantRead, path});
        return got;
    }
    return readRouteBytes(file.bytes, path);
}

QStringList routePatterns(bool withOwnEntries) {
    QStringList patterns;
    // A row may give several entries: "*.lnmpln;*.lnm" becomes two.
    for (const RouteFormat& f : kFormats)
        if (withOwnEntries || !f.ownEntry)
            patterns += QString::fromLatin1(f.patterns).split(u';');
    return patterns;
}

QString routeFilterPattern(bool withOwnEntries) {
    return routePatterns(withOwnEntries).join(u';');
}

QString routeFilterDescription(bool english, bool withOwnEntries) {
    return (english ? QStringLiteral("Flight Plan(") : QStringLiteral("ﾌﾗｲﾄﾌﾟﾗﾝ(")) +
           routeFilterPattern(withOwnEntries).toUpper() + u')';
}

RouteEnds routeEnds(const FmsData& d) {
    return {d.DEP.trimmed(), d.DES.trimmed()};
}

QString routePlanName(const RouteEnds& ends) {
    // With one end missing this is the other alone, without the dash; with both missing it is "".
    if (ends.departure.isEmpty() || ends.destination.isEmpty())
        return ends.departure + ends.destination;
    return ends.departure + u'-' + ends.destination;
}

ImportMessage messageOf(const ImportNotice& n) {
    const QString file = platform::displayPath(n.path);
    switch (n.kind) {
    case ImportNotice::CantRead:
        return {ImportMessage::Problem, kCantRead, file, {}};
    case ImportNotice::NotNavOutput:
        return {ImportMessage::Refusal, kNotNav, {}, {}};
    case ImportNotice::NotAllRead:
        return {ImportMessage::Note, kNotAllRead, {}, {}};
    case ImportNotice::NotPlan:
        return {ImportMessage::Refusal, kNotPlan, file, n.detail};
    // Leaves the switch for the return below it, so that every path returns a message.
    case ImportNotice::BrokenPlan:
        break;
    }
    return {ImportMessage::Refusal, kBrokenPlan, file, n.detail};
}
