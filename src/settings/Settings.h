#pragma once

#include "core/Encoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

enum class PageSlot { Sid, Star, Ils, Fms1, Fms2 };

// The page slots, always in this order.
inline constexpr std::array<PageSlot, 5> kPageSlots = {PageSlot::Sid, PageSlot::Star, PageSlot::Ils,
                                                       PageSlot::Fms1, PageSlot::Fms2};

// "SID", "STAR", "ILS", "FMS1" or "FMS2".
QString slotName(PageSlot slot);

// The slot whose name is name, in any mix of capitals ("star", "FMS1").
std::optional<PageSlot> slotNamed(QStringView name);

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

// The keys of a plan section in the order they are written: FLP, then the slots' keys.
inline constexpr std::array<QByteArrayView, 6> kPlanKeys = {"FLP", "SID",  "STAR",
                                                            "ILS", "FMS1", "FMS2"};
// The field of an entry that key k of kPlanKeys carries.
QString& planField(FlightPlanEntry& entry, size_t k);
const QString& planField(const FlightPlanEntry& entry, size_t k);

// The section of the settings file that holds the settings.
inline constexpr QByteArrayView kCommonSection = "COMMON";

// The keys of COMMON, in the order of Settings and of a rewritten file; each indexes kCommonKeys.
enum class CommonKey : size_t { Panel, Backup, Language, Palette, Convert, PlanCount };
inline constexpr std::array<QByteArrayView, 6> kCommonKeys = {"PANEL",   "BACKUP",  "LANGUAGE",
                                                              "PALETTE", "CONVERT", "FLPCOUNT"};
constexpr QByteArrayView commonKey(CommonKey key) {
    return kCommonKeys[size_t(key)];
}

// The values of LANGUAGE that the program writes; only kEnglish selects English.
inline constexpr QStringView kEnglish = u"ENGLISH";
inline constexpr QStringView kJapanese = u"JAPANESE";
constexpr QStringView languageValue(bool english) {
    return english ? kEnglish : kJapanese;
}

// The catalogue as read from the settings file: the file's held text and where each plan's values
// stand in it, decoded only when asked for. Copies share the text; nothing is ever changed in
// place (reading the file again makes a new catalogue).
class PlanCatalogue {
public:
    PlanCatalogue() = default;

    int size() const { return held_ ? int(held_->plans.size()) : 0; }
    bool isEmpty() const { return size() == 0; }
    FileEncoding encoding() const { return held_ ? held_->encoding : FileEncoding::Ansi; }
    // The held text the catalogue was read from (shared, not copied).
    QByteArray fileText() const { return held_ ? held_->text : QByteArray(); }

    // Value k of kPlanKeys of a plan as the file holds it, cut as the reader cuts it; empty for
    // a missing key or a plan outside the catalogue.
    QByteArrayView heldValue(int plan, size_t k) const;
    // The same for a key of COMMON.
    QByteArrayView heldCommon(CommonKey key) const;

    // Decoded values, empty for a plan outside the catalogue. codec is of the catalogue's
    // encoding; the forms without one make their own.
    QString name(int plan, TextCodec& codec) const;
    QString name(int plan) const;
    FlightPlanEntry entry(int plan, TextCodec& codec) const;
    FlightPlanEntry entry(int plan) const;
    QStringList names() const;
    // Every plan, decoded once and then kept for later calls (on one thread).
    QList<FlightPlanEntry> entries() const;
    QList<FlightPlanEntry> first(int count) const;

    friend bool operator==(const PlanCatalogue& a, const QList<FlightPlanEntry>& b) {
        return a.entries() == b;
    }
    friend bool operator==(const PlanCatalogue& a, const PlanCatalogue& b) {
        return a.entries() == b.entries();
    }

    // Where a value stands in the held text.
    struct Range {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    using PlanRanges = std::array<Range, 6>;
    struct Held {
        QByteArray text;
        FileEncoding encoding = FileEncoding::Ansi;
        std::array<Range, 6> common;
        std::vector<PlanRanges> plans;
        mutable std::optional<QList<FlightPlanEntry>> entries; // once decoded whole
    };
    explicit PlanCatalogue(std::shared_ptr<const Held> held) : held_(std::move(held)) {}

private:
    QByteArrayView view(Range r) const {
        return QByteArrayView(held_->text.constData() + r.offset, r.size);
    }
    std::shared_ptr<const Held> held_;
};

struct Settings {
    QString IniPath;
    QString PanelDir;
    QString BackupDir;
    QString Language;
    QString PaletteFile;
    int ConvertMode = 0;
    PlanCatalogue Plans;
    // The settings file's encoding, in which it is written back.
    FileEncoding Encoding = FileEncoding::Ansi;

    int PlanCount() const { return Plans.size(); }
    bool english() const { return Language == kEnglish; }
};

// Section name of plan n (1..9999): "FLP" and n in four digits.
QString PlanSectionName(int n);
// The same as the bytes of the file, written into buf.
QByteArrayView planSectionKey(int n, char (&buf)[8]);

// The number at the start of text, as the settings reader takes it: blanks skipped, an optional
// sign, digits and a fraction, rounded to the nearest whole number (halves to even); 0 when text
// does not begin with a number. Clamped to lo..hi.
int readNumber(const QString& text, int lo, int hi);

// The values of the keys of kPlanKeys in a plan section as the reader gives them (cut),
// undecoded; empty for a missing key.
using PlanValues = std::array<QByteArrayView, 6>;

// Fills every field of settings but IniPath from the held text of a settings file, in one pass;
// the catalogue keeps the text and decodes its plans when asked.
void readSettings(QByteArray held, FileEncoding encoding, Settings& settings);
// The same for the COMMON values only: the plans are left empty, and reading ends with the
// section COMMON.
void readCommonSettings(QByteArray held, FileEncoding encoding, Settings& settings);

// Plan n (1..9999) of held text as readSettings would give it, reading no other plan's section;
// nullopt when n is beyond FLPCOUNT.
std::optional<FlightPlanEntry> readOnePlan(QByteArray held, FileEncoding encoding, int n);

// Every plan section of held text (FLP0001 to FLP9999) by its number, whatever FLPCOUNT says, up
// to the highest number there is; numbers without a section have empty values. The form in which
// a merge file is read.
PlanCatalogue readPlanSections(QByteArray held, FileEncoding encoding);

// The whole settings file for the COMMON values of settings and the given plans, in the
// settings' encoding. A value that reads as the catalogue of settings read it (the same plan's,
// or any plan's where encoding the text would not give its bytes back) is written with the
// catalogue's bytes, whatever they are.
QByteArray settingsFileBytes(const Settings& settings, const QList<FlightPlanEntry>& plans);
