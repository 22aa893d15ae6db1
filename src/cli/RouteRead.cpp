#include "cli/RouteRead.h"

#include "core/Files.h"
#include "fms/RouteFormats.h"

RouteRead readRoute(const Context& c, const QString& path) {
    RouteRead out;
    const FileRead file = readFile(path, kImportFileLimit);
    if (!file.ok()) {
        out.status = unread(c, file.status, path);
        return out;
    }
    RouteImport got = readRouteBytes(file.bytes, path);
    for (const ImportNotice& n : got.result.notices) {
        const ImportMessage m = messageOf(n);
        c.tell(m.text, {m.file});
        if (!m.detail.isEmpty())
            print(stderr, m.detail);
        // A problem with nav.ini leaves the legs read: the route serves all the same.
        if (m.weight == ImportMessage::Refusal)
            out.status = Refused;
    }
    if (!got.format)
        out.status = Refused;
    out.fields = got.result.fields;
    return out;
}
