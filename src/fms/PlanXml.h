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

    QXmlStreamReader xml_;
    int depth_ = 0;
};

} // namespace plan
