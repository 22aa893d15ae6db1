#include "settings/Catalogue.h"

#include "core/Platform.h"
#include "core/Text.h"

#include <QDir>

#include <algorithm>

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

int EditablePlans::insertBefore(int row, const QString& name) {
    if (!canAdd())
        return -1;
    const int at = contains(row) ? row : size();
    FlightPlanEntry entry;
    entry.Name = name;
    plans_.insert(at, entry);
    return at;
}

void EditablePlans::remove(int row) {
    if (contains(row))
        plans_.remove(row);
}

int EditablePlans::move(int row, int by) {
    if (!contains(row) || !contains(row + by))
        return row;
    plans_.swapItemsAt(row, row + by);
    return row + by;
}

void EditablePlans::rename(int row, const QString& name) {
    if (contains(row))
        plans_[row].Name = name;
}

void EditablePlans::setSlot(int row, PageSlot slot, const QString& file) {
    if (contains(row))
        plans_[row].slot(slot) = file;
}
