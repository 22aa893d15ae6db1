// merge: the plans of a merge file appended to the catalogue, as INI File Merge does.
#include "cli/CatalogueEdit.h"

#include "core/Platform.h"
#include "settings/Merge.h"

namespace {

// Appends a merge file's plans to the catalogue and reports how many came in and which numbers
// they got. CatalogueEdit supplies the readiness check and the plan count, while mergePlanFile
// works on the settings file by its path, so edit.save() isn't called here.
constexpr Text2 kMerged{u"%1 件のﾌﾗｲﾄﾌﾟﾗﾝを結合しました (%2)",
                        u"Merged %1 plans (%2)"};
constexpr Text2 kNumbers{u"%1 から %2", u"plans %1 to %2"};

int mergeFile(Context& c, const QCommandLineParser& args) {
    const QString path = args.positionalArguments().value(0);
    CatalogueEdit edit(c);
    if (!edit.ok())
        return edit.status();
    // Taken before the merge, since the new plans' numbers are counted from it.
    const int before = edit.settings().PlanCount();
    const MergeResult result = mergePlanFile(c.iniPath, path, before);
    // With this flag set, the status speaks of the merge file and not of the settings file, so it
    // must be looked at before the cases below.
    if (result.mergeFileFailed) {
        c.tell(result.status == SettingsFileStatus::NoFile ? kCantFind : kCantRead,
               {platform::displayPath(path)});
        return result.status == SettingsFileStatus::NoFile ? Refused : Failed;
    }
    if (result.status == SettingsFileStatus::Refused) {
        tellUnstorable(c, result.unstorableValue, result.unstorableCharacter);
        return Refused;
    }
    const int status = settingsWritten(c, result.status);
    if (status != Done && result.status != SettingsFileStatus::NotDurable)
        return status;
    if (result.outcome.leftOut > 0)
        c.tell(kLeftOut, {QString::number(kMaxPlans), QString::number(result.outcome.leftOut)});
    const int merged = result.outcome.merged;
    // With 12 plans before and 3 merged, the message names plans 13 to 15; with none merged a dash
    // stands in for the range, which would otherwise read 13 to 12.
    print(stdout, kMerged.in(c.english(),
                             {QString::number(merged),
                              merged == 0 ? QStringLiteral("-")
                                          : kNumbers.in(c.english(),
                                                        {QString::number(before + 1),
                                                         QString::number(before + merged)})}));
    const int out = printed(c);
    return status != Done ? status : out;
}

} // namespace

Command mergeCommand() {
    return {"merge",
            "Appends the plans of a merge file (.mrg) to the catalogue, as INI File Merge does.",
            {QStringLiteral("file:The merge file: plan sections FLP0001 onwards.")},
            {},
            mergeFile};
}
