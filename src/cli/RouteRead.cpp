#include "cli/RouteRead.h"

#include "core/Files.h"
#include "core/Platform.h"
#include "fms/Import.h"

namespace {

constexpr Text2 kNoPlanKind{u"%1 は読み込めるﾌﾗｲﾄﾌﾟﾗﾝではありません。",
                            u"%1 isn't a flight plan that can be read."};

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

} // namespace

RouteRead readRouteFile(const Context& c, const QString& path) {
    RouteRead out;
    const FileRead file = readFile(path, kImportFileLimit);
    if (!file.ok()) {
        out.status = unread(c, file.status, path);
        return out;
    }
    ImportResult result = readAnyPlan(path, file.bytes);
    for (const ImportNotice& n : result.notices) {
        const QString shown = platform::displayPath(n.path);
        switch (n.kind) {
        case ImportNotice::CantRead: // nav.ini: the plan itself is read
            c.tell(kCantRead, {shown});
            break;
        case ImportNotice::NotNavOutput:
            c.tell(kNotNav);
            out.status = Refused;
            break;
        case ImportNotice::NotPlan:
        case ImportNotice::BrokenPlan:
            c.tell(n.kind == ImportNotice::BrokenPlan ? kBrokenPlan : kNoPlanKind, {shown});
            if (!n.detail.isEmpty())
                print(stderr, n.detail);
            out.status = Refused;
            break;
        case ImportNotice::NotAllRead:
            c.tell(kNotAllRead);
            break;
        }
    }
    out.fields = result.fields;
    return out;
}
