#pragma once

#include "Settings.h"

#include <QByteArrayView>

#include <array>

class ProfileDocument;
class QWidget;
class TalmoApp;

// One plan of a merge file: its FLP, SID, STAR, ILS, FMS1 and FMS2 values as the file holds them,
// each cut as the settings reader cuts it. The bytes are copied as they are, so that a merge
// changes no text, whatever its encoding.
using MergePlan = PlanValues;

// The plans of a merge file: its sections FLP0001 onwards, up to the first whose FLP is missing
// or empty. They point into doc, which is to outlive them.
QList<MergePlan> readMergePlans(const ProfileDocument& doc);

struct MergeOutcome {
    int merged = 0;
    int leftOut = 0; // plans that found no room below kMaxPlans
};

// Writes plans into the plan sections that follow the first count plans of doc, as far as
// kMaxPlans allows, and sets FLPCOUNT to the new total. Other lines of doc stay.
MergeOutcome appendPlans(ProfileDocument& doc, int count, const QList<MergePlan>& plans);

// Appends the plans of the merge file at path to app's catalogue in one write of the settings
// file, then reads that file again. Every problem is reported to the user; the result is false
// when one kept the merge from happening.
bool mergePlanFile(TalmoApp& app, const QString& path, QWidget* owner);
