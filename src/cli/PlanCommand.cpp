// plan: a flight plan of any importable kind, as the FMS DATA window holds it, as page text or
// drawn as a page.
#include "cli/Cli.h"

#include "core/Files.h"
#include "core/Platform.h"
#include "core/Progress.h"
#include "fms/Import.h"
#include "fms/PageImage.h"
#include "fms/PageText.h"
#include "pix/PixFile.h"

#include <QImage>

namespace {

constexpr Text2 kNoPlanKind{u"%1 は読み込めるﾌﾗｲﾄﾌﾟﾗﾝではありません。",
                            u"%1 isn't a flight plan that can be read."};

// text as a JSON string: quotes, backslash and every control character escaped; the rest as
// UTF-8 by the caller.
QString jsonString(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += u"\\\"";
            break;
        case u'\\':
            out += u"\\\\";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'\r':
            out += u"\\r";
            break;
        case u'\t':
            out += u"\\t";
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

// The record with the legs up to the last row that holds anything.
QString jsonRecord(const FmsData& d) {
    const auto pair = [](const char* key, const QString& value) {
        return jsonString(QString::fromLatin1(key)) + QStringLiteral(": ") + jsonString(value);
    };
    QStringList head = {
        pair("flpn", d.FLPN),         pair("dep", d.DEP),           pair("des", d.DES),
        pair("aircraft", d.AIRCRAFT), pair("distance", d.DISTANCE), pair("ete", d.ETE),
        pair("crsalt", d.CRSALT),     pair("crsspd", d.CRSSPD),     pair("memo", d.MEMO)};
    int rows = kLegRows;
    while (rows > 0 && d.IDFREQ[rows - 1].isEmpty() && d.ALTIT[rows - 1].isEmpty() &&
           d.HDG[rows - 1].isEmpty() && d.DIS[rows - 1].isEmpty())
        --rows;
    QStringList legs;
    for (int r = 0; r < rows; ++r)
        legs.append(u'{' + pair("idfreq", d.IDFREQ[r]) + QStringLiteral(", ") +
                    pair("altit", d.ALTIT[r]) + QStringLiteral(", ") + pair("hdg", d.HDG[r]) +
                    QStringLiteral(", ") + pair("dis", d.DIS[r]) + u'}');
    head.append(QStringLiteral("\"legs\": [") + legs.join(QStringLiteral(", ")) + u']');
    return u'{' + head.join(QStringLiteral(", ")) + u'}';
}

// Reads path as whatever kind of plan its content shows.
ImportResult readAnyPlan(const QString& path, QByteArrayView bytes) {
    if (planFormatOf(bytes) != PlanFormat::Unknown)
        return readFlightPlanBytes(bytes, path);
    if (isNavOutput(bytes))
        return ReadNavPlan(path, navIniPath());
    if (isFsfsReport(bytes))
        return ReadFsfsReport(path);
    ImportResult none;
    none.notices.push_back({ImportNotice::NotPlan, path});
    return none;
}

int plan(Context& c, const QCommandLineParser& args) {
    const QString path = args.positionalArguments().value(0);
    const bool json = args.isSet(QStringLiteral("json"));
    const QString pix = args.value(QStringLiteral("pix"));
    const QString pageArg = args.value(QStringLiteral("page"));
    const int page = pageArg == u"1" ? 1 : pageArg == u"2" ? 2 : 0;
    if (args.isSet(QStringLiteral("page")) && page == 0) {
        print(stderr, QStringLiteral("plan: --page takes 1 or 2"));
        return Refused;
    }
    if (args.isSet(QStringLiteral("pix")) && page == 0) {
        print(stderr, QStringLiteral("plan: --pix needs --page 1 or --page 2"));
        return Refused;
    }
    if (json && page != 0) {
        print(stderr, QStringLiteral("plan: --json and --page go apart"));
        return Refused;
    }
    if (!pix.isEmpty() && !c.usable())
        return Failed;

    const FileRead file = readFile(path, kImportFileLimit);
    if (!file.ok()) {
        c.tell(file.status == ReadStatus::NoFile ? kCantFind : kCantRead,
               {platform::displayPath(path)});
        return file.status == ReadStatus::NoFile ? Refused : Failed;
    }
    ImportResult result = readAnyPlan(path, file.bytes);
    int status = Done;
    for (const ImportNotice& n : result.notices) {
        const QString shown = platform::displayPath(n.path);
        switch (n.kind) {
        case ImportNotice::CantRead: // nav.ini, or the file changed under the reader
            c.tell(kCantRead, {shown});
            status = n.path == path ? Refused : Failed;
            break;
        case ImportNotice::NotNavOutput:
            c.tell(kNotNav);
            status = Refused;
            break;
        case ImportNotice::NotPlan:
        case ImportNotice::BrokenPlan:
            c.tell(n.kind == ImportNotice::BrokenPlan ? kBrokenPlan : kNoPlanKind, {shown});
            if (!n.detail.isEmpty())
                print(stderr, n.detail);
            status = Refused;
            break;
        case ImportNotice::NotAllRead:
            c.tell(kNotAllRead);
            break;
        }
    }
    if (status == Refused)
        return status;

    FmsData& d = result.fields;
    if (args.isSet(QStringLiteral("name"))) {
        d.FLPN = args.value(QStringLiteral("name"));
        limitFields(d);
    }
    if (!pix.isEmpty()) {
        QImage image(kPixWidth, kPixHeight, QImage::Format_RGB32);
        DrawPageText(page == 1 ? BuildPage1Text(d) : BuildPage2Text(d), image);
        KeptProgress progress;
        const PageSave saved = SavePagePix(pix, image, c.palette.header, progress);
        const int out = wrote(c, saved.status, saved.path);
        return out == Done ? status : out;
    }
    if (json) {
        print(stdout, jsonRecord(d));
    } else {
        const QString text = page == 2   ? BuildPage2Text(d)
                             : page == 1 ? BuildPage1Text(d)
                                         : BuildPage1Text(d) + BuildPage2Text(d);
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    }
    const int out = printed(c);
    return out == Done ? status : out;
}

} // namespace

Command planCommand() {
    return {
        "plan",
        "Reads a flight plan (NAV with its nav.ini, FSFS, PLN or FMS) as the FMS DATA window "
        "holds it; prints its pages, or its record as JSON, or draws a page.",
        {QStringLiteral("file:The flight plan; its kind is told by its content.")},
        {QCommandLineOption(QStringLiteral("json"), QStringLiteral("Print the record as JSON.")),
         QCommandLineOption(QStringLiteral("page"),
                            QStringLiteral("Print page N (1 or 2) only; with --pix draw it."),
                            QStringLiteral("N")),
         QCommandLineOption(QStringLiteral("pix"),
                            QStringLiteral("Draw the page given by --page into this PIX file."),
                            QStringLiteral("OUT.pix")),
         QCommandLineOption(QStringLiteral("name"),
                            QStringLiteral("The plan name (FLPN) to fill in first."),
                            QStringLiteral("FLPN"))},
        plan};
}
