/*
 * Reads a route file up to a size limit, has its bytes parsed, tells each notice and folds them
 * all into one exit status.
 */
#include "cli/RouteRead.h"

#include "core/Files.h"
#include "fms/RouteFormats.h"

RouteRead readRoute(const Context& c, const QString& path) {
    RouteRead out;
    const FileRead file = readFile(path, kImportFileLimit);
    if (!file.ok()) {
        out.status = unread(c, file, path);
        return out;
    }
    RouteImport got = readRouteBytes(file.bytes, path);
    for (const ImportNotice& n : got.result.notices) {
        const ImportMessage m = messageOf(n);
        c.tell(m.text, {m.file});
        if (!m.detail.isEmpty())
            print(stderr, m.detail);
        // The gravest notice wins in whatever order they come: a refusal overwrites Failed, a
        // problem only replaces Done.
        if (m.weight == ImportMessage::Refusal)
            out.status = Refused;
        else if (m.weight == ImportMessage::Problem && out.status == Done)
            out.status = Failed;
    }
    out.usable = got.format && out.status != Refused;
    if (!got.format && out.status == Done)
        out.status = Refused;
    out.fields = got.result.fields;
    out.format = got.format;
    return out;
}
