// plan: a flight plan of any importable kind, as the FMS DATA window holds it, as page text or
// drawn as a page.
#include "cli/Cli.h"
#include "cli/Pages.h"
#include "cli/RouteRead.h"

#include "core/Files.h"
#include "core/JsonWriter.h"
#include "core/Platform.h"
#include "fms/RouteFormats.h"
#include "fms/PageText.h"
#include "pix/PixFile.h"

namespace {

// The flag needs an object to be set on, so the option is built here and handed back whole, to
// stand among the others in planCommand. The parser still accepts it; only the help leaves it out.
QCommandLineOption hiddenOption(const QString& name, const QString& description) {
    QCommandLineOption option(name, description);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// The record with the legs up to the last row that holds anything, and the kind of course HDG is.
QByteArray jsonRecord(const FmsData& d, Course course) {
    JsonWriter out;
    // Pointers, so no string is copied. The order here is the order of the keys in the output.
    const std::pair<QByteArrayView, const QString*> head[] = {
        {"flpn", &d.FLPN},         {"dep", &d.DEP},           {"des", &d.DES},
        {"aircraft", &d.AIRCRAFT}, {"distance", &d.DISTANCE}, {"ete", &d.ETE},
        {"crsalt", &d.CRSALT},     {"crsspd", &d.CRSSPD},     {"memo", &d.MEMO}};
    out.raw("{");
    for (const auto& [name, value] : head) {
        // The comma follows the last of these fields too, because "course" comes after them in
        // each record.
        out.field(name, *value);
        out.raw(", ");
    }
    // Counts back from the bottom, so only the empty tail is dropped. With rows 0, 1 and 4 filled,
    // rows ends at 5 and rows 2 and 3 are written with empty strings, which keeps a leg's place in
    // the array equal to its row. With nothing filled it reaches 0 and "legs" is an empty array.
    int rows = kLegRows;
    while (rows > 0 && d.IDFREQ[rows - 1].isEmpty() && d.ALTIT[rows - 1].isEmpty() &&
           d.HDG[rows - 1].isEmpty() && d.DIS[rows - 1].isEmpty())
        --rows;
    out.field("course", course == Course::Magnetic ? QStringLiteral("magnetic")
                                                   : QStringLiteral("true"));
    out.raw(", \"legs\": [");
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

// The file kinds of every route format, one a line, for the shell completions.
int formats(Context& c) {
    print(stdout, routePatterns(true).join(u'\n'));
    return printed(c);
}

// Wrong arguments are refused before the route is read, and the route is read before anything is
// output. The number of arguments is checked here, since it depends on --formats.
int plan(Context& c, const QCommandLineParser& args) {
    const bool listFormats = args.isSet(QStringLiteral("formats"));
    if (args.positionalArguments().size() != (listFormats ? 0 : 1)) {
        print(stderr,
              listFormats ? QStringLiteral("plan: --formats takes no file")
                          : QStringLiteral("plan: expects file (see talmo-cli plan --help)"));
        return Refused;
    }
    if (listFormats)
        return formats(c);
    const QString path = args.positionalArguments().value(0);
    const bool json = args.isSet(QStringLiteral("json"));
    const QString pix = args.value(QStringLiteral("pix"));
    const QString pageArg = args.value(QStringLiteral("page"));
    // 0 stands both for no --page and for a value other than 1 or 2; isSet tells them apart.
    // "--page 3" is refused, while no --page at all prints both pages.
    const int page = pageArg == u"1" ? 1 : pageArg == u"2" ? 2 : 0;
    if (args.isSet(QStringLiteral("page")) && page == 0) {
        print(stderr, QStringLiteral("plan: --page takes 1 or 2"));
        return Refused;
    }
    if (args.isSet(QStringLiteral("pix")) && page == 0) {
        print(stderr, QStringLiteral("plan: --pix needs --page 1 or --page 2"));
        return Refused;
    }
    // As --pix needs a page, this also refuses --json together with a --pix that passed the check
    // above.
    if (json && page != 0) {
        print(stderr, QStringLiteral("plan: --json and --page go apart"));
        return Refused;
    }
    // Asked only when drawing, and before the file is read; text and JSON go on without it.
    if (!pix.isEmpty() && !c.usable())
        return Failed;

    RouteRead got = readRoute(c, path);
    if (!got.usable)
        return got.status;
    const int status = got.status; // Failed after a problem with nav.ini: the plan is read

    FmsData& d = got.fields;
    // Filled in before the outputs part ways, so text, JSON and picture show the same name. The
    // name is raw text from the command line, hence limitFields over the record again.
    if (args.isSet(QStringLiteral("name"))) {
        d.FLPN = args.value(QStringLiteral("name"));
        limitFields(d);
    }
    if (!pix.isEmpty()) {
        // A failed output decides the exit status; after a good one the Failed of a nav.ini
        // problem still comes through.
        const int out = savePage(c, page == 1 ? BuildPage1Text(d) : BuildPage2Text(d), pix);
        return out == Done ? status : out;
    }
    if (json) {
        // format is not null here: readRoute sets usable only when it found one.
        const QByteArray json = jsonRecord(d, got.format->course);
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

// main splits each argument entry at its first colon into name and description. The closing true
// makes main leave the argument count to plan.
Command planCommand() {
    return {
        "plan",
        "Reads a flight plan of any kind the composer reads (NAV with its nav.ini) as the FMS "
        "DATA window holds it; prints its pages, or its record as JSON, or draws a page.",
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
                            QStringLiteral("FLPN")),
         hiddenOption(QStringLiteral("formats"),
                      QStringLiteral("Print the file kinds of the route formats, one a line."))},
        plan,
        true};
}
