// add: a new plan of five picture names, or one whose FMS pages are drawn from a route.
#include "cli/CatalogueEdit.h"
#include "cli/Pages.h"
#include "cli/RouteRead.h"

#include "core/Platform.h"
#include "fms/RouteFormats.h"
#include "fms/RoutePlan.h"
#include "settings/Install.h"

namespace {

constexpr Text2 kAdded{u"ﾌﾗｲﾄﾌﾟﾗﾝ %1 を追加しました: %2", u"Added plan %1: %2"};
constexpr Text2 kAddedAndSet{u"ﾌﾗｲﾄﾌﾟﾗﾝ %1 を追加して設定しました: %2",
                             u"Added and installed plan %1: %2"};
constexpr Text2 kBadPlace{u"--at には 1 から %1 までの番号を指定してください",
                          u"--at takes a plan number from 1 to %1."};
constexpr Text2 kPageExists{u"%1 はすでにあります。置き換えるには --force を指定してください",
                            u"%1 is there already: --force replaces it."};
constexpr Text2 kNoStore{u"ﾋﾟｸﾁｬｰｽﾄｱ %1 がありません", u"There is no picture store %1."};

const QString kAt = QStringLiteral("at");
const QString kRoute = QStringLiteral("route");
const QString kForce = QStringLiteral("force");
const QString kSet = QStringLiteral("set");

// The options that only a plan from a route takes, with the slot each sets.
const std::pair<QString, PageSlot> kRouteSlots[] = {{QStringLiteral("sid"), PageSlot::Sid},
                                                    {QStringLiteral("star"), PageSlot::Star},
                                                    {QStringLiteral("ils"), PageSlot::Ils}};

// The row before which the new plan goes: --at N (1 to one past the last plan), else the end.
std::optional<int> placeOf(const Context& c, const QCommandLineParser& args, int size) {
    // Without --at the row is size, one past the last plan, so the new plan is added at the end.
    if (!args.isSet(kAt))
        return size;
    bool number = false;
    const int at = args.value(kAt).toInt(&number);
    // With 3 plans, --at 4 is taken and gives row 3, the end, while 0, 5 and "x" are refused.
    // toInt clears number for text that is no integer, so that case does not rest on the value it
    // returns.
    if (!number || at < 1 || at > size + 1) {
        c.tell(kBadPlace, {QString::number(size + 1)});
        return std::nullopt;
    }
    return at - 1;
}

// The plan's FMS pages drawn from the route into the picture store, before the catalogue names
// them; Done when both are written.
int writeRoutePages(Context& c, const FmsData& route, FlightPlanEntry& plan, bool force) {
    // Tested before a page is drawn or a slot is named, so a missing store is told as such and not
    // as a failed write.
    if (!isFolder(c.settings.BackupDir)) {
        c.tell(kNoStore, {platform::displayPath(c.settings.BackupDir)});
        return Failed;
    }
    TextCodec codec(c.settings.Encoding);
    const RoutePages pages = routePages(route, plan.Name);
    const std::pair<PageSlot, const QString*> drawn[] = {{PageSlot::Fms1, &pages.page1},
                                                         {PageSlot::Fms2, &pages.page2}};
    // The first pass names both slots and tests both targets; writing waits for the second pass.
    // If only the FMS2 picture is there already, the command therefore stops with the FMS1 picture
    // unwritten as well.
    for (const auto& [slot, text] : drawn) {
        plan.slot(slot) = routePictureName(plan.Name, slot == PageSlot::Fms1 ? 1 : 2, codec);
        const QString path = platform::joinPath(c.settings.BackupDir, plan.slot(slot));
        // One byte is enough, as only the file's presence matters. Whatever does not read as
        // absent blocks the write, even a file that can't be read. With --force the test is
        // skipped.
        if (!force && !readFile(path, 1, BeyondLimit::Ignored).noFile()) {
            c.tell(kPageExists, {platform::displayPath(path)});
            return Failed;
        }
    }
    for (const auto& [slot, text] : drawn) {
        const QString path = platform::joinPath(c.settings.BackupDir, plan.slot(slot));
        // The first failure ends the pass and its status goes back to add, which then returns
        // without touching the catalogue.
        if (const int status = savePage(c, *text, path); status != Done)
            return status;
    }
    return Done;
}

// Runs its checks from cheap to costly and writes last: arguments, lock and fresh settings, place,
// route, name, pictures, room, then pages, catalogue and installation. Refusals up to the room
// test leave the disk as it was, so a new check belongs above the page writing.
int add(Context& c, const QCommandLineParser& args) {
    const QStringList given = args.positionalArguments();
    const bool fromRoute = args.isSet(kRoute);
    // Six arguments are the name and one picture for each of the five slots. With --route the name
    // alone may be given, or nothing.
    if (fromRoute ? given.size() > 1 : given.size() != 6) {
        print(stderr, QStringLiteral("add: expects NAME SID STAR ILS FMS1 FMS2, or [NAME] --route "
                                     "FILE (see talmo-cli add --help)"));
        return Refused;
    }
    // These options would have no effect on a plan of five given names, so they are refused rather
    // than ignored.
    if (!fromRoute)
        for (const QString& only :
             {kForce, kSet, kRouteSlots[0].first, kRouteSlots[1].first, kRouteSlots[2].first})
            if (args.isSet(only)) {
                print(stderr, QStringLiteral("add: --%1 goes with --route").arg(only));
                return Refused;
            }

    // Comes before placeOf because the number of plans must be the one read under the lock. The
    // object lives until add returns, so the lock also covers the page writing and the
    // installation.
    CatalogueEdit edit(c);
    if (!edit.ok())
        return edit.status();
    const std::optional<int> place = placeOf(c, args, edit.plans().size());
    if (!place)
        return Refused;

    FlightPlanEntry plan;
    FmsData route;
    if (fromRoute) {
        const RouteRead read = readRoute(c, args.value(kRoute));
        // A problem with nav.ini leaves the legs read: the route serves all the same.
        if (!read.usable)
            return read.status;
        route = read.fields;
    }
    // A name made from the route's ends goes through the same test as a typed one, so it too can
    // be refused as empty or not encodable.
    const std::optional<QString> name =
        edit.name(given.isEmpty() ? routePlanName(routeEnds(route)) : given[0]);
    if (!name)
        return Refused;
    plan.Name = *name;
    if (fromRoute) {
        // A slot whose option is left out keeps the value a new FlightPlanEntry has. FMS1 and FMS2
        // are not in this table, as writeRoutePages names them.
        for (const auto& [option, slot] : kRouteSlots) {
            if (!args.isSet(option))
                continue;
            if (!edit.picture(slot, args.value(option)))
                return Refused;
            plan.slot(slot) = args.value(option);
        }
    } else {
        // given[0] is the name, hence the + 1. This needs the PageSlot values to count from 0 in
        // the order of the arguments.
        for (PageSlot slot : kPageSlots) {
            if (!edit.picture(slot, given[int(slot) + 1]))
                return Refused;
            plan.slot(slot) = given[int(slot) + 1];
        }
    }
    // Asked before the pages are drawn, so a full catalogue leaves no new pictures in the store.
    if (!edit.plans().canAdd()) {
        c.tell(kCatalogueFull, {QString::number(kMaxPlans)});
        return Failed;
    }
    // The pages first: the catalogue never names a page that was not written.
    if (fromRoute)
        if (const int status = writeRoutePages(c, route, plan, args.isSet(kForce)); status != Done)
            return status;

    // The catalogue changes only in memory here; save writes it. The returned row counts from 0,
    // while the user is shown row + 1.
    const int row = edit.plans().insertBefore(*place, plan.Name);
    for (PageSlot slot : kPageSlots)
        edit.plans().setSlot(row, slot, plan.slot(slot));
    const bool set = args.isSet(kSet);
    // The text is made before the write, but save prints it only once the file holds the new plan.
    const int saved = edit.save(
        (set ? kAddedAndSet : kAdded).in(c.english(), {QString::number(row + 1), plan.Name}));
    // Any status but Done skips the installation, even where the plan did reach the file: after a
    // write that was not durable, or when standard output was lost.
    if (saved != Done || !set)
        return saved;
    // The plan stays in the catalogue even if a picture can't be installed; only the exit status
    // tells of it.
    return installTold(c, row + 1, plan);
}

} // namespace

// The options are built from the same constants that add and placeOf ask for, so a renamed option
// changes in both places. The help texts pick entries of kRouteSlots by index, so reordering that
// table would put the wrong text beside an option.
Command addCommand() {
    Command command{
        "add",
        "Adds a plan of five picture names, or one whose FMS1 and FMS2 pages are drawn from a "
        "route (NAV, FSFS, PLN or FMS) into the picture store as NAME_fms1.pix and "
        "NAME_fms2.pix.",
        {QStringLiteral("name:The plan's name (with --route: departure-destination when left "
                        "out)."),
         QStringLiteral("sid:The SID picture's file name in the picture store."),
         QStringLiteral("star:The STAR picture."), QStringLiteral("ils:The ILS picture."),
         QStringLiteral("fms1:The FMS1 picture."), QStringLiteral("fms2:The FMS2 picture.")},
        {QCommandLineOption(kAt,
                            QStringLiteral("Put the plan at number N; the plans from N on move "
                                           "down one place. Default: at the end."),
                            QStringLiteral("N")),
         QCommandLineOption(kRoute,
                            QStringLiteral("Draw FMS1 and FMS2 from this route; then only NAME "
                                           "is given, and --sid, --star and --ils may be."),
                            QStringLiteral("FILE")),
         QCommandLineOption(kRouteSlots[0].first, QStringLiteral("With --route: the SID picture."),
                            QStringLiteral("P")),
         QCommandLineOption(kRouteSlots[1].first, QStringLiteral("With --route: the STAR picture."),
                            QStringLiteral("P")),
         QCommandLineOption(kRouteSlots[2].first, QStringLiteral("With --route: the ILS picture."),
                            QStringLiteral("P")),
         QCommandLineOption(kSet, QStringLiteral("With --route: install the new plan at once.")),
         QCommandLineOption(kForce, QStringLiteral("With --route: replace NAME_fms1.pix and "
                                                   "NAME_fms2.pix when they are there already "
                                                   "(else the command refuses)."))},
        add};
    command.countsArguments = true;
    return command;
}
