/*
 * Builds the JSON text in one pass over the plans and their keys. The codec is used just for
 * values with bytes beyond ASCII; the others are already their own text.
 */
#include "settings/CatalogueJson.h"

#include "core/Encoding.h"
#include "core/JsonWriter.h"

namespace {

// Indexed together with kPlanKeys, so a key added or moved there needs the same change here.
constexpr QByteArrayView kFieldNames[] = {
    "\"name\": ", "\"sid\": ", "\"star\": ", "\"ils\": ", "\"fms1\": ", "\"fms2\": "};

} // namespace

QByteArray catalogueJson(const PlanCatalogue& plans) {
    // Held text never decodes to more characters than it has bytes; most need no escape.
    qsizetype reserve = 32;
    // Around a value come at most 12 bytes (a comma and space, a field name such as "star" with
    // its punctuation, two quotes), so 16 covers them.
    for (int i = 0; i < plans.size(); ++i)
        for (size_t k = 0; k < kPlanKeys.size(); ++k)
            reserve += plans.heldValue(i, k).size() + 16;
    TextCodec codec(plans.encoding());
    JsonWriter out(reserve + qsizetype(plans.size()) * 16);
    QString text; // decoded values share one string
    out.raw("{\"format\": 1, \"plans\": [");
    for (int i = 0; i < plans.size(); ++i) {
        out.raw(i == 0 ? "\n{\"number\": " : ",\n{\"number\": ");
        out.number(i + 1);
        for (size_t k = 0; k < kPlanKeys.size(); ++k) {
            out.raw(", ");
            out.raw(kFieldNames[k]);
            const QByteArrayView held = plans.heldValue(i, k);
            if (isAscii(held)) {
                out.string(held);
            } else {
                codec.decodeInto(held, text);
                out.string(QStringView(text));
            }
        }
        out.raw("}");
    }
    out.raw(plans.isEmpty() ? "]}\n" : "\n]}\n");
    return out.take();
}
