#pragma once

#include "app/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The slot that editing names by its text ("SID", ...); nullopt for any other text.
std::optional<PageSlot> slotNamed(const QString& name);

struct EmptySlot {
    int plan;
    PageSlot slot;
};

// The first slot, plan by plan and within a plan in slot order, that names no picture: nothing
// is left of it once the spaces at its end are removed. nullopt when every slot is set.
std::optional<EmptySlot> firstEmptySlot(const QList<FlightPlanEntry>& plans);

// Of names, those the picture chooser lists: bare file names ending in ".pix" in any mix of
// capitals, sorted by name without regard to case (names that differ only in case keep a fixed
// order).
QStringList pixNames(QStringList names);

// The picture files of folder, as pixNames gives them. Lists names only: no file is opened.
QStringList listPixFiles(const QString& folder);
