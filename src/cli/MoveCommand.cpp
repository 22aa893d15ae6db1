// move: a plan to another place in the catalogue, as Move Up and Move Down take it there.
#include "cli/CatalogueEdit.h"

namespace {

// Finds a plan by number or name, moves it within the catalogue in memory and lets edit.save()
// store the result and report it. Users count plans from 1 and the catalogue from 0, so numbers
// are converted on the way in and out.
constexpr Text2 kMoved{u"ﾌﾗｲﾄﾌﾟﾗﾝ %1 を %2 に移動しました: %3", u"Moved plan %1 to %2: %3"};
constexpr Text2 kBadPlace{u"--to には 1 から %1 までの番号を指定してください",
                          u"--to takes a plan number from 1 to %1."};

int movePlan(Context& c, const QCommandLineParser& args) {
    CatalogueEdit edit(c);
    if (!edit.ok())
        return edit.status();
    const std::optional<int> row = edit.row(args.positionalArguments().value(0));
    if (!row)
        return Refused;
    bool number = false;
    // A missing or non-numeric --to leaves number false; --to 0 gives -1, which contains()
    // rejects.
    const int to = args.value(QStringLiteral("to")).toInt(&number) - 1;
    if (!number || !edit.plans().contains(to)) {
        c.tell(kBadPlace, {QString::number(edit.plans().size())});
        return Refused;
    }
    // Read before the move, after which *row may hold another plan.
    const QString name = edit.plans().at(*row).Name;
    edit.plans().moveTo(*row, to);
    return edit.save(
        kMoved.in(c.english(), {QString::number(*row + 1), QString::number(to + 1), name}));
}

} // namespace

Command moveCommand() {
    return {"move",
            "Moves a plan to place M of the catalogue; the plans between move one place.",
            {QStringLiteral("plan:The plan's number in the catalogue, or its name.")},
            {QCommandLineOption(QStringLiteral("to"),
                                QStringLiteral("The plan's new number (required)."),
                                QStringLiteral("M"))},
            movePlan};
}
