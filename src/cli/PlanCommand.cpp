// plan: a flight plan of any importable kind, as the FMS DATA window holds it, as page text or
// drawn as a page.
#include "cli/Cli.h"
#include "cli/Pages.h"

#include "core/Files.h"
#include "core/JsonWriter.h"
#include "core/Platform.h"
#include "fms/Import.h"
#include "fms/PageText.h"
#include "pix/PixFile.h"

namespace {

constexpr Text2 kNoPlanKind{u"%1 は読み込めるﾌﾗｲﾄﾌﾟﾗﾝではありません。",
                            u"%1 isn't a flight plan that can be read."};

// The record with the legs up to the last row that holds anything.
QByteArray jsonRecord(const FmsData& d) {
    JsonWriter out;
    const std::pair<QByteArrayView, const QString*> head[] = {
        {"flpn", &d.FLPN},         {"dep", &d.DEP},           {"des", &d.DES},
        {"aircraft", &d.AIRCRAFT}, {"distance", &d.DISTANCE}, {"ete", &d.ETE},
        {"crsalt", &d.CRSALT},     {"crsspd", &d.CRSSPD},     {"memo", &d.MEMO}};
    out.raw("{");
    for (const auto& [name, value] : head) {
        out.field(name, *value);
        out.raw(", ");
    }
    int rows = kLegRows;
    while (rows > 0 && d.IDFREQ[rows - 1].isEmpty() && d.ALTIT[rows - 1].isEmpty() &&
           d.HDG[rows - 1].isEmpty() && d.DIS[rows - 1].isEmpty())
        --rows;
    out.raw("\"legs\": [");
    for (int r = 0; r < rows; ++r) {
        out.raw(r == 0 ? "{" : ", {");
        out.field("idfreq", d.IDFREQ[r]);
        out.raw(", ");
        out.field("altit", d.ALTIT[r]);
        out.raw(", ");
        out.field("hdg", d.HDG[r]);
        out.raw(", ");
        out.field("dis", d.DIS[r]);
        out.raw("}");
    }
    out.raw("]}\n");
    return out.take();
}

// Reads path as whatever kind of plan its content shows.
ImportResult readAnyPlan(const QString& path, QByteArrayView bytes) {
    if (planFormatOf(bytes) != PlanFormat::Unknown)
        return readFlightPlanBytes(bytes, path);
    if (isNavOutput(bytes))
        return readNavPlanBytes(bytes, path, navIniPath());
    if (isFsfsReport(bytes))
        return readFsfsReportBytes(bytes, path);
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
    if (!file.ok())
        return unread(c, file, path);
    ImportResult result = readAnyPlan(path, file.bytes);
    int status = Done;
    for (const ImportNotice& n : result.notices) {
        const QString shown = platform::displayPath(n.path);
        switch (n.kind) {
        case ImportNotice::CantRead: // nav.ini: the plan itself is read already
            c.tell(kCantRead, {shown});
            status = Failed;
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
        const int out = savePage(c, page == 1 ? BuildPage1Text(d) : BuildPage2Text(d), pix);
        return out == Done ? status : out;
    }
    if (json) {
        const QByteArray json = jsonRecord(d);
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    } else {
        const QString text = page == 2   ? BuildPage2Text(d)
                             : page == 1 ? BuildPage1Text(d)
                                         : BuildPage1Text(d) + BuildPage2Text(d);
        if (!platform::writeText(stdout, text)) {
            c.tell(kCantWrite, {QStringLiteral("stdout")});
            return Failed;
        }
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
