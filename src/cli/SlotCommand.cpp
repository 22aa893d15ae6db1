// slot: one slot's picture of a plan, as the picture chooser and Update store it.
#include "cli/CatalogueEdit.h"

namespace {

constexpr Text2 kStored{u"ﾌﾗｲﾄﾌﾟﾗﾝ %1 の %2: %3", u"Plan %1, %2: %3"};
constexpr Text2 kNoSlot{u"%1 はｽﾛｯﾄではありません。sid, star, ils, fms1, fms2 のいずれかです",
                        u"%1 is no slot: give sid, star, ils, fms1 or fms2."};

int setSlot(Context& c, const QCommandLineParser& args) {
    const QStringList given = args.positionalArguments();
    // The slot is looked up before the CatalogueEdit is made, so a wrong slot name is refused
    // without touching the catalogue. main has already seen to it that all three arguments are
    // there.
    const std::optional<PageSlot> slot = slotNamed(given[1]);
    if (!slot) {
        c.tell(kNoSlot, {given[1]});
        return Refused;
    }
    CatalogueEdit edit(c);
    if (!edit.ok())
        return edit.status();
    const std::optional<int> row = edit.row(given[0]);
    // The picture is checked only once the plan is found, and both must pass before *row is used
    // and the entry changed.
    if (!row || !edit.picture(*slot, given[2]))
        return Refused;
    edit.plans().setSlot(*row, *slot, given[2]);
    // Tells the slot by its slotName, not as it was typed, and the plan by its number counted from
    // 1.
    return edit.save(kStored.in(c.english(), {QString::number(*row + 1), slotName(*slot), given[2]}));
}

} // namespace

Command slotCommand() {
    return {"slot",
            "Sets the picture of one slot of a plan: a file name of the picture store.",
            {QStringLiteral("plan:The plan's number in the catalogue, or its name."),
             QStringLiteral("slot:sid, star, ils, fms1 or fms2."),
             QStringLiteral("picture:The picture's file name in the picture store.")},
            {},
            setSlot};
}
