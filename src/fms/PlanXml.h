#pragma once

// An XML plan document read element by element, no deeper than a plan needs.

#include "fms/PlanRoute.h"

#include <QByteArrayView>
#include <QXmlStreamReader>

namespace plan {

// No plan document nests its elements deeper than this; a deeper one is broken, and is not read
// further (the reader would keep every open element).
inline constexpr int kXmlDepth = 32;

class PlanXml {
public:
    explicit PlanXml(QByteArrayView bytes);

    // The next element within the current one, as QXmlStreamReader::readNextStartElement: false
    // at the end of the current element, at the end of the document and on an error.
    bool child();
    // Moves past the end of the current element.
    void skip();
    // The current element's text, trimmed, its child elements skipped; moves past its end.
    QString text();

    QStringView name() const { return xml_.name(); }
    QStringView namespaceUri() const { return xml_.namespaceUri(); }
    QXmlStreamAttributes attributes() const { return xml_.attributes(); }

    // Reads to the end of the document: the refusal of one that is not well formed or nested too
    // deep, with its line; None otherwise.
    Refusal finish();

private:
    bool enter();
    // Reads past the end of the current element, adding its own text to text where given.
    void readToEnd(QString* text);

    QXmlStreamReader xml_;
    int depth_ = 0;
};

// A document whose root holds the plan in its first element of this name, which read reads.
// Refused: XML that is broken, no such element, fewer than two waypoints.
Refusal readPlanDocument(QByteArrayView bytes, QStringView element, Route& route,
                         void (*read)(PlanXml& xml, Route& route));

} // namespace plan
