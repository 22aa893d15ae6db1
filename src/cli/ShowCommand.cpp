// show: a plan's five pictures side by side as a PNG, a preview before installing it.
#include "cli/CatalogueEdit.h"
#include "cli/Pages.h"

#include "core/Platform.h"

namespace {

constexpr Text2 kShown{u"ﾌﾗｲﾄﾌﾟﾗﾝ %1 (%2) を %3 に書き込みました",
                       u"Wrote plan %1 (%2) to %3"};
constexpr Text2 kNotSet{u"%1ﾌｧｲﾙが未設定です", u"No %1 file is set."};
constexpr Text2 kNotInStore{u"%1 の %2 はﾋﾟｸﾁｬｰｽﾄｱにありません", u"%1 picture %2 is not in the picture store."};
// These short marks go into the sheet in place of a picture; the sentences above are told as
// messages.
constexpr Text2 kMarkNotSet{u"未設定", u"not set"};
constexpr Text2 kMarkMissing{u"ありません", u"missing"};
constexpr Text2 kMarkUnreadable{u"読み込めません", u"unreadable"};
constexpr Text2 kMarkForeign{u"PIXではありません", u"not a PIX"};
constexpr Text2 kNoPng{u"--png で書き込むﾌｧｲﾙを指定してください", u"Give the file to write with --png."};

int showPlan(Context& c, const QCommandLineParser& args) {
    const QString out = args.value(QStringLiteral("png"));
    // The parser knows no required options, so a missing --png is caught here, before the
    // catalogue is read.
    if (out.isEmpty()) {
        c.tell(kNoPng);
        return Refused;
    }
    if (!c.loadedWithPlans())
        return c.notLoaded();
    const QString what = args.positionalArguments().value(0);
    const std::optional<int> row = planRow(c.settings.Plans, what);
    if (!row) {
        c.tell(kNoSuchPlan, {what});
        return Refused;
    }
    const FlightPlanEntry plan = c.settings.Plans.entry(*row);
    const bool en = c.english();
    int status = Done;
    // Indexed by the slot's own value, so the values in kPageSlots must stay below 5.
    std::array<SheetSlot, 5> sheet;
    // A slot without a usable picture is marked and told, and the loop goes on: one run tells of
    // every such slot, and the sheet is still drawn.
    for (PageSlot slot : kPageSlots) {
        SheetSlot& s = sheet[size_t(slot)];
        s.label = slotName(slot);
        s.file = plan.slot(slot);
        // A name of nothing but trailing blanks counts as not set.
        if (trimEnd(s.file).isEmpty()) {
            s.problem = kMarkNotSet.in(en);
            c.tell(kNotSet, {s.label});
            status = Failed;
            continue;
        }
        PixGrid grid;
        // A name that is not a bare file name is not opened at all; it is told as missing from the
        // store.
        const PixRead read =
            platform::isBareFileName(s.file)
                ? readPixFile(platform::joinPath(c.settings.BackupDir, s.file), c.palette.header,
                              grid)
                : PixRead::NoFile;
        const QString path = platform::displayPath(platform::joinPath(c.settings.BackupDir, s.file));
        switch (read) {
        case PixRead::Picture:
            s.picture = grid;
            // This continues the for loop, not the switch, so a good picture skips the status =
            // Failed below; the other cases break and reach it.
            continue;
        case PixRead::NoFile:
            s.problem = kMarkMissing.in(en);
            c.tell(kNotInStore, {s.label, s.file});
            break;
        case PixRead::Unreadable:
            s.problem = kMarkUnreadable.in(en);
            c.tell(kCantRead, {path});
            break;
        case PixRead::Foreign:
            s.problem = kMarkForeign.in(en);
            c.tell(kNotPixFile, {path});
            break;
        }
        status = Failed;
    }
    const PageDrawing* drawing = c.pages();
    if (!drawing)
        return Failed;
    const QByteArray png = drawing->sheet(sheet, c.palette.palette);
    // With an empty PNG nothing is written and a file already at that path stays as it was; it is
    // told the way a failed write is.
    const int written = wrote(c, png.isEmpty() ? WriteStatus::Failed : writeFileAtomic(out, png), out);
    if (written != Done)
        return written;
    print(stdout, kShown.in(en, {QString::number(*row + 1), plan.Name, platform::displayPath(out)}));
    const int printedStatus = printed(c);
    // A slot problem outranks the result of printing: with one picture missing the PNG is written,
    // but the exit status is Failed.
    return status != Done ? status : printedStatus;
}

} // namespace

Command showCommand() {
    return {"show",
            "Draws a plan's five pictures side by side, labelled, into a PNG file: a preview "
            "before set. Missing pictures are marked.",
            {QStringLiteral("plan:The plan's number in the catalogue, or its name.")},
            {QCommandLineOption(QStringLiteral("png"),
                                QStringLiteral("The PNG file to write (required)."),
                                QStringLiteral("OUT"))},
            showPlan};
}
