#include "fms/PlanXml.h"

namespace plan {

PlanXml::PlanXml(QByteArrayView bytes)
    : xml_(QByteArray::fromRawData(bytes.data(), bytes.size())) {}

bool PlanXml::enter() {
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
            --depth_;
            return false;
        default:
            break;
        }
    }
    return false;
}

void PlanXml::skip() {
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
        default:
            break;
        }
    }
}

QString PlanXml::text() {
    QString text;
    for (int open = 1; open > 0 && !xml_.atEnd();) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!enter())
                return {};
            ++open;
            break;
        case QXmlStreamReader::EndElement:
            --depth_;
            --open;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (open == 1)
                text += xml_.text();
            break;
        default:
            break;
        }
    }
    return text.trimmed();
}

Refusal PlanXml::finish() {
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

} // namespace plan
