#pragma once

#include "settings/Settings.h"
#include "settings/SettingsFile.h"

#include <QByteArrayView>

#include <array>

class ProfileDocument;

// One plan of a merge file: its FLP, SID, STAR, ILS, FMS1 and FMS2 values as the file holds them,
// each cut as the settings reader cuts it. Between files of the same encoding the bytes are
// copied as they are, so that a merge changes no text.
using MergePlan = PlanValues;

// The plans of a merge file: its sections FLP0001 onwards, up to the first whose FLP is missing
// or empty. They point into the catalogue's text.
QList<MergePlan> readMergePlans(const PlanCatalogue& sections);

// Plans of a merge file that found no room; %1 is kMaxPlans, %2 how many.
inline constexpr Text2 kLeftOut{u"ﾌﾗｲﾄﾌﾟﾗﾝは%1件までです。結合ﾌｧｲﾙの%2件は結合されませんでした",
                                u"The catalogue holds at most %1 flight plans. %2 plans of the "
                                u"merge file were not merged."};

struct MergeOutcome {
    int merged = 0;
    int leftOut = 0; // plans that found no room below kMaxPlans
};

// Writes plans into the plan sections that follow the first count plans of doc, as far as
// kMaxPlans allows, and sets FLPCOUNT to the new total. Other lines of doc stay.
MergeOutcome appendPlans(ProfileDocument& doc, int count, const QList<MergePlan>& plans);

struct MergeResult {
    // Ok; NoFile or Unreadable for the merge file, which could not be read (too large
    // included); Unreadable or WriteFailed for the settings file; Refused when a value of the
    // merge file holds a character that the settings file's encoding cannot hold. Nothing is
    // written but on Ok.
    SettingsFileStatus status = SettingsFileStatus::Ok;
    bool mergeFileFailed = false; // the status is the merge file's
    MergeOutcome outcome;
    QString unstorableValue, unstorableCharacter; // for Refused
};

// Appends the plans of the merge file at mergePath after the first count plans of the settings
// file at iniPath, in one write. All plans are read before anything is written, so that merging
// the settings file into itself ends.
MergeResult mergePlanFile(const QString& iniPath, const QString& mergePath, int count);
