/*
 * Answers questions about a list of flight plans and edits the editor's working copy of one. The
 * free functions change nothing they are given. The edits of EditablePlans test their rows first,
 * insertBefore and move by way of insertionRow and moveTarget, so a caller that asks those
 * beforehand learns what the edit will do.
 */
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

std::optional<QString> planName(const QString& typed) {
    QString name = trimEnd(typed);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<int> planRow(const PlanCatalogue& plans, const QString& what) {
    bool number = false;
    const int n = what.toInt(&number);
    // The number wins over a name: with 12 plans, "3" gives row 2 even if another plan is called
    // "3", while "13" is out of range and is looked up as a name.
    if (number && n >= 1 && n <= plans.size())
        return n - 1;
    TextCodec codec(plans.encoding());
    for (int i = 0; i < plans.size(); ++i)
        if (plans.name(i, codec) == what)
            return i;
    return std::nullopt;
}

QStringList pixNames(QStringList names) {
    names.removeIf([](const QString& n) {
        return !n.endsWith(QLatin1String(".pix"), Qt::CaseInsensitive) ||
               !platform::isBareFileName(n);
    });
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // std::sort is not stable, so names equal but for case need this second comparison:
        // "A.pix" comes before "a.pix" whatever order they arrived in.
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QStringList listPixFiles(const QString& folder) {
    // Matching without regard to case is QDir's default; sorting is left to pixNames, which
    // needs nothing but the names.
    return pixNames(QDir(folder).entryList({QStringLiteral("*.pix")}, QDir::Files, QDir::NoSort));
}

std::optional<int> EditablePlans::insertionRow(int row) const {
    if (!canAdd())
        return std::nullopt;
    // With 3 plans, rows -1, 3 and 9 all give 3, which appends.
    return contains(row) ? row : size();
}

std::optional<int> EditablePlans::moveTarget(int row, int by) const {
    if ((by != 1 && by != -1) || !contains(row) || !contains(row + by))
        return std::nullopt;
    return row + by;
}

int EditablePlans::insertBefore(int row, const QString& name) {
    const std::optional<int> at = insertionRow(row);
    if (!at)
        return -1;
    FlightPlanEntry entry;
    entry.Name = name;
    plans_.insert(*at, entry);
    return *at;
}

void EditablePlans::remove(int row) {
    if (contains(row))
        plans_.remove(row);
}

int EditablePlans::move(int row, int by) {
    const std::optional<int> to = moveTarget(row, by);
    if (!to)
        return row;
    plans_.swapItemsAt(row, *to);
    return *to;
}

int EditablePlans::moveTo(int row, int to) {
    if (!contains(row) || !contains(to))
        return row;
    // The target counts in the finished list: moveTo(0, 2) turns A B C D into B C A D.
    plans_.move(row, to);
    return to;
}

void EditablePlans::rename(int row, const QString& name) {
    if (contains(row))
        plans_[row].Name = name;
}

void EditablePlans::setSlot(int row, PageSlot slot, const QString& file) {
    if (contains(row))
        plans_[row].slot(slot) = file;
}
