#pragma once

#include "core/Encoding.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>

class ProfileDocument;

enum class PageSlot { Sid, Star, Ils, Fms1, Fms2 };

// The page slots, always in this order.
inline constexpr std::array<PageSlot, 5> kPageSlots = {PageSlot::Sid, PageSlot::Star, PageSlot::Ils,
                                                       PageSlot::Fms1, PageSlot::Fms2};

// "SID", "STAR", "ILS", "FMS1" or "FMS2".
QString slotName(PageSlot slot);

// The fixed file name under which the panel's gauge reads the slot ("wj_sid.pix", ...).
QString slotTargetName(PageSlot slot);

struct FlightPlanEntry {
    QString Name;
    QString Sid;
    QString Star;
    QString Ils;
    QString Fms1;
    QString Fms2;

    QString& slot(PageSlot s);
    const QString& slot(PageSlot s) const;
    bool operator==(const FlightPlanEntry&) const = default;
};

// Most plans a catalogue holds: section names have four digits.
inline constexpr int kMaxPlans = 9999;

struct Settings {
    QString IniPath;
    QString PanelDir;
    QString BackupDir;
    QString Language;
    QString PaletteFile;
    int ConvertMode = 0;
    QList<FlightPlanEntry> Plans;
    // The settings file's encoding, in which it is written back.
    FileEncoding Encoding = FileEncoding::Ansi;

    int PlanCount() const { return int(Plans.size()); }
    bool english() const { return Language == u"ENGLISH"; }
};

// Section name of plan n (1..9999): "FLP" and n in four digits.
QString PlanSectionName(int n);
// The same as the bytes of the file, written into buf.
QByteArrayView planSectionKey(int n, char (&buf)[8]);

// The number at the start of text, as the settings reader takes it: blanks skipped, an optional
// sign, digits and a fraction, rounded to the nearest whole number (halves to even); 0 when text
// does not begin with a number. Clamped to lo..hi.
int readNumber(const QString& text, int lo, int hi);

// The keys of a plan section in the order they are written: FLP, then the slots' keys.
inline constexpr std::array<QByteArrayView, 6> kPlanKeys = {"FLP", "SID",  "STAR",
                                                            "ILS", "FMS1", "FMS2"};

// The values of the keys of kPlanKeys in a section (-1 for none) as the reader gives them,
// undecoded; empty for a missing key.
using PlanValues = std::array<QByteArrayView, 6>;
PlanValues readPlanValues(const ProfileDocument& doc, int section);

// Fills every field of settings but IniPath from the held text of a settings file, in one pass.
void readSettings(QByteArrayView held, FileEncoding encoding, Settings& settings);
// The same from a document.
void readSettings(const ProfileDocument& doc, Settings& settings);

// The whole settings file for the COMMON values of settings and the given plans, in the
// settings' encoding.
QByteArray settingsFileBytes(const Settings& settings, const QList<FlightPlanEntry>& plans);
