#pragma once

#include "core/Text.h"
#include "settings/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct EmptySlot {
    int plan;
    PageSlot slot;
};

// The first slot, plan by plan and within a plan in slot order, that names no picture: nothing
// is left of it once the spaces at its end are removed. nullopt when every slot is set.
std::optional<EmptySlot> firstEmptySlot(const QList<FlightPlanEntry>& plans);

// The flight plan editor's working copy of the catalogue. Rows outside it are ignored.
class EditablePlans {
public:
    explicit EditablePlans(QList<FlightPlanEntry> plans = {}) : plans_(std::move(plans)) {}

    const QList<FlightPlanEntry>& plans() const { return plans_; }
    int size() const { return int(plans_.size()); }
    const FlightPlanEntry& at(int row) const { return plans_[row]; }
    bool contains(int row) const { return row >= 0 && row < size(); }

    // The settings file numbers plans with four digits: no plan beyond the last could be saved.
    bool canAdd() const { return size() < kMaxPlans; }

    // Where insertBefore(row) puts the new plan: at row, or at the end when row is not in the copy;
    // nothing when the copy is full.
    std::optional<int> insertionRow(int row) const;
    // Where move(row, by) takes the plan: its neighbour's row (by is 1 or -1), when both rows
    // are in the copy.
    std::optional<int> moveTarget(int row, int by) const;

    // Inserts a plan of that name with empty slots at insertionRow(row); gives the new plan's
    // row, or -1 when the copy is full.
    int insertBefore(int row, const QString& name);
    void remove(int row);
    // Swaps the plan at row with its neighbour at moveTarget(row, by); gives the plan's new row,
    // or row when there is no such neighbour.
    int move(int row, int by);
    // Takes the plan at row to row to, the plans between moving one place towards row; gives
    // the plan's new row, or row when either row is not in the copy.
    int moveTo(int row, int to);
    void rename(int row, const QString& name);
    void setSlot(int row, PageSlot slot, const QString& file);

    std::optional<EmptySlot> firstEmptySlot() const { return ::firstEmptySlot(plans_); }

private:
    QList<FlightPlanEntry> plans_;
};

// A plan's name as typed: the spaces at its end removed; nothing when no other character is left.
std::optional<QString> planName(const QString& typed);

// The row of the plan that what names: a number of the catalogue (1 to its size) first, else the
// first plan of that name; nothing when there is none.
std::optional<int> planRow(const PlanCatalogue& plans, const QString& what);

// A plan name that is empty once the spaces at its end are removed.
inline constexpr Text2 kNoPlanName{u"FLIGHT PLAN 名称が未入力です", u"Input Error."};

// No plan that a number or name given names; %1 is what was given.
inline constexpr Text2 kNoSuchPlan{u"ﾌﾗｲﾄﾌﾟﾗﾝ %1 はありません", u"No flight plan %1."};

// A catalogue that has no room for another plan; %1 is kMaxPlans.
inline constexpr Text2 kCatalogueFull{u"ﾌﾗｲﾄﾌﾟﾗﾝは%1件までです。",
                                      u"The catalogue holds at most %1 flight plans."};

// Of names, those the picture chooser lists: bare file names ending in ".pix" in any mix of
// capitals, sorted by name without regard to case (names that differ only in case keep a fixed
// order).
QStringList pixNames(QStringList names);

// The picture files of folder, as pixNames gives them. Lists names only: no file is opened.
QStringList listPixFiles(const QString& folder);
