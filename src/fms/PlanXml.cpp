/*
 * Walks an XML plan as a tree on top of a stream reader. child() steps into the next element, and
 * the caller must then use it up, by text(), skip() or its own child() loop, before asking for a
 * sibling. An error makes the reader report its end, so the loops stop by themselves and finish()
 * reports the cause.
 */
#include "fms/PlanXml.h"

namespace plan {

// fromRawData copies nothing: the bytes must outlive this object.
PlanXml::PlanXml(QByteArrayView bytes) : xml_(QByteArray::fromRawData(bytes.data(), bytes.size())) {
}

bool PlanXml::enter() {
    // Counted before the test: the 32nd open element passes, the 33rd raises the error.
    if (++depth_ <= kXmlDepth)
        return true;
    xml_.raiseError(QStringLiteral("elements nested deeper than %1").arg(kXmlDepth));
    return false;
}

bool PlanXml::child() {
    while (!xml_.atEnd()) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement:
            return enter();
        case QXmlStreamReader::EndElement:
            // Child elements have been used up by now, so this end is the current element's own.
            --depth_;
            return false;
        default:
            break;
        }
    }
    return false;
}

void PlanXml::readToEnd(QString* text) {
    // open counts the elements still to be closed, starting with the current one.
    for (int open = 1; open > 0 && !xml_.atEnd();) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!enter())
                return;
            ++open;
            break;
        case QXmlStreamReader::EndElement:
            --depth_;
            --open;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            // Only text directly in the element counts: <a>x<b>y</b>z</a> gives "xz".
            if (text && open == 1)
                *text += xml_.text();
            break;
        default:
            break;
        }
    }
}

void PlanXml::skip() {
    readToEnd(nullptr);
}

QString PlanXml::text() {
    QString text;
    readToEnd(&text);
    // Text cut short by an error is dropped, not passed on as a value.
    return xml_.hasError() ? QString() : text.trimmed();
}

Refusal PlanXml::finish() {
    // Read to the very end, since XML may break after the plan itself has been read.
    while (!xml_.atEnd()) {
        const QXmlStreamReader::TokenType token = xml_.readNext();
        if (token == QXmlStreamReader::StartElement)
            enter();
        else if (token == QXmlStreamReader::EndElement)
            --depth_;
    }
    if (!xml_.hasError())
        return {};
    return {Refusal::Broken,
            QStringLiteral("line %1: %2").arg(xml_.lineNumber()).arg(xml_.errorString())};
}

Refusal readPlanDocument(QByteArrayView bytes, QStringView element, Route& route,
                         void (*read)(PlanXml& xml, Route& route)) {
    PlanXml xml(bytes);
    bool plan = false;
    if (xml.child()) {
        while (xml.child()) {
            // Only the first match is read; a second one would add its waypoints to the same
            // route.
            if (!plan && xml.name() == element) {
                plan = true;
                read(xml, route);
            } else {
                xml.skip();
            }
        }
    }
    // Asked first, so that broken XML is refused as Broken even when no plan element was reached.
    if (Refusal broken = xml.finish(); broken.kind != Refusal::None)
        return broken;
    if (!plan)
        return {Refusal::NotPlan, QStringLiteral("no flight plan in the document")};
    if (route.legs.waypoints() < 2)
        return {Refusal::Broken, QStringLiteral("fewer than two waypoints")};
    return {};
}

} // namespace plan
