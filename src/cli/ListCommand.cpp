// list: the catalogue, as text or JSON.
#include "cli/Cli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

int list(Context& c, const QCommandLineParser& args) {
    if (!c.loaded())
        return Failed;
    const QList<FlightPlanEntry>& plans = c.settings.Plans;
    if (args.isSet(QStringLiteral("json"))) {
        QJsonArray out;
        for (qsizetype i = 0; i < plans.size(); ++i) {
            QJsonObject o{{QStringLiteral("number"), int(i) + 1},
                          {QStringLiteral("name"), plans[i].Name}};
            for (PageSlot slot : kPageSlots)
                o.insert(slotName(slot).toLower(), plans[i].slot(slot));
            out.append(o);
        }
        const QByteArray json = QJsonDocument(out).toJson(QJsonDocument::Indented);
        QString text = QString::fromUtf8(json);
        if (text.endsWith(u'\n')) // print ends the line
            text.chop(1);
        print(stdout, text);
        return printed(c);
    }
    for (qsizetype i = 0; i < plans.size(); ++i) {
        QStringList fields = {QString::number(i + 1), plans[i].Name};
        for (PageSlot slot : kPageSlots)
            fields.append(plans[i].slot(slot));
        print(stdout, fields.join(u'\t'));
    }
    return printed(c);
}

} // namespace

Command listCommand() {
    return {"list",
            "Prints the catalogue: number, name and the five pictures of each plan.",
            {},
            {{QStringLiteral("json"), QStringLiteral("Prints it as JSON.")}},
            list};
}
