/*
 * Finds slots by name, searches plans for the first unset slot, and filters and sorts the names of
 * picture files.
 */
#include "Catalogue.h"

#include "ui/Platform.h"
#include "ui/Texts.h"

#include <QDir>

#include <algorithm>

// The match is exact, capitals included: sid gives nullopt.
std::optional<PageSlot> slotNamed(const QString& name) {
    for (PageSlot slot : kPageSlots)
        if (slotName(slot) == name)
            return slot;
    return std::nullopt;
}

std::optional<EmptySlot> firstEmptySlot(const QList<FlightPlanEntry>& plans) {
    for (int i = 0; i < plans.size(); ++i)
        for (PageSlot slot : kPageSlots)
            if (trimEnd(plans[i].slot(slot)).isEmpty())
                return EmptySlot{i, slot};
    return std::nullopt;
}

QStringList pixNames(QStringList names) {
    names.removeIf([](const QString& n) {
        return !n.endsWith(QLatin1String(".pix"), Qt::CaseInsensitive) ||
               !platform::isBareFileName(n);
    });
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // Names that differ only in case compare equal here, so a second, exact comparison orders
        // them: A.pix comes before a.pix. std::sort alone gives equal elements no fixed order.
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QStringList listPixFiles(const QString& folder) {
    // Matching without regard to case is QDir's default; sorting is left to pixNames, which
    // needs nothing but the names.
    return pixNames(QDir(folder).entryList({QStringLiteral("*.pix")}, QDir::Files, QDir::NoSort));
}
