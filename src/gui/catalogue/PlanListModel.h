#pragma once

#include "settings/Catalogue.h"

#include <QAbstractListModel>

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
