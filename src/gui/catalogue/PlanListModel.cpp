/*
 * Feeds plan names to list views from two sources: a catalogue whose names are decoded on demand,
 * and an editable copy. Inserting, removing and moving work out the target row first and only then
 * enter Qt's begin and end calls, because views must hear of such a change before it happens and a
 * change once begun must be finished.
 */
#include "gui/catalogue/PlanListModel.h"

PlanNamesModel::PlanNamesModel(QObject* parent) : QAbstractListModel(parent) {
}

void PlanNamesModel::setCatalogue(const PlanCatalogue& plans) {
    beginResetModel();
    plans_ = plans;
    codec_ = TextCodec(plans.encoding());
    // An empty entry means "not decoded yet", so this also drops the names of the previous
    // catalogue.
    names_.assign(size_t(plans.size()), std::nullopt);
    endResetModel();
}

int PlanNamesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(names_.size());
}

QVariant PlanNamesModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    if (index.parent().isValid() || row < 0 || row >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    std::optional<QString>& name = names_[size_t(row)];
    if (!name)
        name = plans_.name(row, codec_);
    return *name;
}

PlanListModel::PlanListModel(QList<FlightPlanEntry> plans, QObject* parent)
    : QAbstractListModel(parent), plans_(std::move(plans)) {
}

int PlanListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : plans_.size();
}

QVariant PlanListModel::data(const QModelIndex& index, int role) const {
    if (!plans_.contains(index.row()) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return plans_.at(index.row()).Name;
}

int PlanListModel::insertBefore(int row, const QString& name) {
    const std::optional<int> at = plans_.insertionRow(row);
    if (!at)
        return -1;
    beginInsertRows({}, *at, *at);
    plans_.insertBefore(*at, name);
    endInsertRows();
    return *at;
}

void PlanListModel::remove(int row) {
    if (!plans_.contains(row))
        return;
    beginRemoveRows({}, row, row);
    plans_.remove(row);
    endRemoveRows();
}

// From row 2 by +1, the target is 3 but Qt is given 4: "before row 3" is where row 2 already
// stands, and Qt refuses such a move. By -1 it is given 1 unchanged. Without a target the old row
// comes back, which tells the caller that nothing moved.
int PlanListModel::move(int row, int by) {
    const std::optional<int> to = plans_.moveTarget(row, by);
    if (!to)
        return row;
    // A row moves down by going before the row after its neighbour.
    beginMoveRows({}, row, row, {}, by > 0 ? *to + 1 : *to);
    plans_.move(row, by);
    endMoveRows();
    return *to;
}

void PlanListModel::rename(int row, const QString& name) {
    if (!plans_.contains(row))
        return;
    plans_.rename(row, name);
    emit dataChanged(index(row), index(row), {Qt::DisplayRole});
}

void PlanListModel::setSlot(int row, PageSlot slot, const QString& file) {
    // No signal is needed, as data() gives out names only.
    plans_.setSlot(row, slot, file);
}
