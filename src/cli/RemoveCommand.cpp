// remove: a plan out of the catalogue, as the editor's Delete and Update do.
#include "cli/CatalogueEdit.h"

namespace {

constexpr Text2 kRemoved{u"ﾌﾗｲﾄﾌﾟﾗﾝ %1 を削除しました: %2", u"Removed plan %1: %2"};

int removePlan(Context& c, const QCommandLineParser& args) {
    CatalogueEdit edit(c);
    if (!edit.ok())
        return edit.status();
    const QString what = args.positionalArguments().value(0);
    const std::optional<int> row = edit.row(what);
    if (!row)
        return Refused;
    // Copied before the removal, because afterwards the row belongs to the plan that followed, if
    // there is one.
    const QString name = edit.plans().at(*row).Name;
    edit.plans().remove(*row);
    // Rows count from 0 and catalogue numbers from 1, so row 0 is told as plan 1: the number the
    // plan had before it went.
    return edit.save(kRemoved.in(c.english(), {QString::number(*row + 1), name}));
}

} // namespace

Command removeCommand() {
    return {"remove",
            "Removes a plan from the catalogue; the plans after it move up one place.",
            {QStringLiteral("plan:The plan's number in the catalogue, or its name.")},
            {},
            removePlan};
}
