// set: installs a plan into the panel folder.
#include "cli/Cli.h"

#include "core/Platform.h"
#include "settings/Install.h"

#include <optional>

namespace {

constexpr Text2 kNoSuchPlan{u"ﾌﾗｲﾄﾌﾟﾗﾝ %1 はありません", u"No flight plan %1."};

// The plan a NAME or NUMBER means: a number of the catalogue, else the first plan of that name.
std::optional<int> planNamed(const Settings& s, const QString& what) {
    bool number = false;
    const int n = what.toInt(&number);
    if (number && n >= 1 && n <= s.PlanCount())
        return n - 1;
    for (int i = 0; i < s.PlanCount(); ++i)
        if (s.Plans[i].Name == what)
            return i;
    return std::nullopt;
}

int set(Context& c, const QCommandLineParser& args) {
    if (!c.loaded())
        return Failed;
    const QString what = args.positionalArguments().value(0);
    const std::optional<int> plan = planNamed(c.settings, what);
    if (!plan) {
        c.tell(kNoSuchPlan, {what});
        return Refused;
    }
    const FolderLock lock(c);
    if (lock.heldElsewhere())
        return Failed;
    if (const FolderState folders = folderState(c.settings); folders != FolderState::Ready) {
        c.tell(folderStateText(folders));
        return Failed;
    }
    bool clean = true;
    installPlan(
        c.settings.Plans[*plan], c.settings.PanelDir, c.settings.BackupDir,
        [&](PageSlot slot, InstallProblem problem, const QString& path) {
            c.tell(installProblemText(problem), {platform::displayPath(path), slotName(slot)});
            clean = false;
        });
    return clean ? Done : Failed;
}

} // namespace

Command setCommand() {
    return {"set",
            "Installs a plan into the panel folder, as Set does.",
            {QStringLiteral("plan:The plan's number in the catalogue, or its name.")},
            {},
            set};
}
