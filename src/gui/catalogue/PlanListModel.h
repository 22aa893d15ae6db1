#pragma once

#include "core/Encoding.h"
#include "settings/Catalogue.h"
#include "settings/Settings.h"

#include <QAbstractListModel>

#include <optional>
#include <vector>

// The names of a catalogue as it was read, as the rows of a list: a row's name is decoded the
// first time it is asked for, so that a list of thousands costs what it shows.
class PlanNamesModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit PlanNamesModel(QObject* parent);

    void setCatalogue(const PlanCatalogue& plans);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    PlanCatalogue plans_;
    mutable TextCodec codec_;
    mutable std::vector<std::optional<QString>> names_;
};

// The editor's working copy as the rows of its list: every change goes through here, so the list
// always shows the copy, row i the name of plan i.
class PlanListModel : public QAbstractListModel {
    Q_OBJECT
public:
    PlanListModel(QList<FlightPlanEntry> plans, QObject* parent);

    const EditablePlans& working() const { return plans_; }
    const QList<FlightPlanEntry>& plans() const { return plans_.plans(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // As EditablePlans does them.
    int insertBefore(int row, const QString& name);
    void remove(int row);
    int move(int row, int by);
    void rename(int row, const QString& name);
    void setSlot(int row, PageSlot slot, const QString& file);

private:
    EditablePlans plans_;
};
