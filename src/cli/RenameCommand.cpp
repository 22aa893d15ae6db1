// rename: a plan's new name, as the editor's Change Name and Update give it.
#include "cli/CatalogueEdit.h"

namespace {

constexpr Text2 kRenamed{u"ﾌﾗｲﾄﾌﾟﾗﾝ %1 の名称を変更しました: %2", u"Renamed plan %1: %2"};

int renamePlan(Context& c, const QCommandLineParser& args) {
    CatalogueEdit edit(c);
    if (!edit.ok())
        return edit.status();
    const QStringList given = args.positionalArguments();
    // Both indexes exist: main refuses the command unless it gets as many arguments as
    // renameCommand declares.
    const std::optional<int> row = edit.row(given[0]);
    if (!row)
        return Refused;
    // From here on *name is used and not given[1], since the name that is kept can differ from the
    // one typed, as with spaces at its end.
    const std::optional<QString> name = edit.name(given[1]);
    if (!name)
        return Refused;
    edit.plans().rename(*row, *name);
    // The name told is the one stored.
    return edit.save(kRenamed.in(c.english(), {QString::number(*row + 1), *name}));
}

} // namespace

Command renameCommand() {
    return {"rename",
            "Gives a plan a new name (spaces at its end are dropped); it keeps its place and "
            "pictures.",
            {QStringLiteral("plan:The plan's number in the catalogue, or its name."),
             QStringLiteral("name:The new name.")},
            {},
            renamePlan};
}
