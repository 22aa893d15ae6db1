/*
 * Turns a settings file into Settings and back. readSettings takes the COMMON values and then as
 * many plan sections as FLPCOUNT says, up to kMaxPlans, while settingsFileBytes writes a whole new
 * file with the same keys. sectionKey and slotKey give both directions their names, so a change
 * there alters what is read as well as what is written.
 */
#include "Settings.h"

#include "Profile.h"
#include "ui/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

QString slotName(PageSlot slot) {
    switch (slot) {
    case PageSlot::Sid:
        return QStringLiteral("SID");
    case PageSlot::Star:
        return QStringLiteral("STAR");
    case PageSlot::Ils:
        return QStringLiteral("ILS");
    case PageSlot::Fms1:
        return QStringLiteral("FMS1");
    case PageSlot::Fms2:
        return QStringLiteral("FMS2");
    }
    return {};
}

QString slotTargetName(PageSlot slot) {
    return QStringLiteral("wj_") + slotName(slot).toLower() + QStringLiteral(".pix");
}

// Casting const away is allowed here because *this is not const in this overload.
QString& FlightPlanEntry::slot(PageSlot s) {
    return const_cast<QString&>(std::as_const(*this).slot(s));
}

const QString& FlightPlanEntry::slot(PageSlot s) const {
    switch (s) {
    case PageSlot::Sid:
        return Sid;
    case PageSlot::Star:
        return Star;
    case PageSlot::Ils:
        return Ils;
    case PageSlot::Fms1:
        return Fms1;
    case PageSlot::Fms2:
        break;
    }
    return Fms2;
}

// Pads with zeros and keeps the last four digits: 7 gives 0007 and so FLP0007, 1234 gives 0001234
// and so FLP1234.
QString PlanSectionName(int n) {
    const QString digits = QStringLiteral("000") + QString::number(n);
    return QStringLiteral("FLP") + digits.right(4);
}

int readNumber(const QString& text, int lo, int hi) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    double value = 0;
    bool digits = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i].unicode() - u'0');
        digits = true;
        ++i;
    }
    if (i < n && text[i] == u'.') {
        double scale = 0.1;
        for (++i; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, scale /= 10) {
            value += (text[i].unicode() - u'0') * scale;
            digits = true;
        }
    }
    if (!digits)
        return std::clamp(0, lo, hi);
    if (negative)
        value = -value;
    value = std::nearbyint(value); // the default rounding mode takes halves to even
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return int(value);
}

namespace {

// The slot's number is the index, so keys must stay in PageSlot's order.
const char* slotKey(PageSlot slot) {
    static constexpr const char* keys[] = {"SID", "STAR", "ILS", "FMS1", "FMS2"};
    return keys[int(slot)];
}

QByteArray sectionKey(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "FLP%04d", n % 10000);
    return QByteArray(buf);
}

} // namespace

FlightPlanEntry readPlan(const ProfileDocument& doc, QByteArrayView section,
                         platform::AnsiCodec& codec) {
    FlightPlanEntry e;
    e.Name = doc.value(section, "FLP", codec);
    for (PageSlot slot : kPageSlots)
        e.slot(slot) = doc.value(section, slotKey(slot), codec);
    return e;
}

void readSettings(const ProfileDocument& doc, Settings& settings) {
    platform::AnsiCodec codec;
    const auto common = [&](const char* key) { return doc.value("COMMON", key, codec); };
    settings.PanelDir = common("PANEL");
    settings.BackupDir = common("BACKUP");
    settings.Language = common("LANGUAGE");
    settings.PaletteFile = common("PALETTE");
    // The wider limits matter: 7 is clamped to 2 and gives 0, whereas an upper limit of 1 would
    // turn it into 1.
    settings.ConvertMode = readNumber(common("CONVERT"), -1, 2) == 1 ? 1 : 0;
    const int count = readNumber(common("FLPCOUNT"), 0, kMaxPlans);

    settings.Plans.clear();
    settings.Plans.resize(count);
    // A section missing from the file still yields a plan, with empty texts, so the list keeps
    // count entries.
    for (int n = 1; n <= count; ++n)
        settings.Plans[n - 1] = readPlan(doc, sectionKey(n), codec);
}

// The plans come from the argument, not from settings.Plans, which may still hold the state before
// an edit.
QByteArray settingsFileBytes(const Settings& settings, const QList<FlightPlanEntry>& plans) {
    platform::AnsiCodec codec;
    QByteArray out;
    out.reserve(64 + plans.size() * 96);
    const auto line = [&](QByteArrayView key, const QString& value) {
        out.append(ProfileDocument::formatLine(key, value, codec)).append("\r\n");
    };
    out.append("[COMMON]\r\n");
    line("PANEL", settings.PanelDir);
    line("BACKUP", settings.BackupDir);
    line("LANGUAGE", settings.Language);
    if (!settings.PaletteFile.isEmpty())
        line("PALETTE", settings.PaletteFile);
    line("CONVERT", QString::number(settings.ConvertMode));
    // FLPCOUNT gets the same limited count as the loop, so it matches the sections written.
    const qsizetype count = std::min<qsizetype>(plans.size(), kMaxPlans);
    line("FLPCOUNT", QString::number(count));
    for (qsizetype i = 0; i < count; ++i) {
        const FlightPlanEntry& e = plans[i];
        out.append('[').append(sectionKey(int(i) + 1)).append("]\r\n");
        line("FLP", e.Name);
        for (PageSlot slot : kPageSlots)
            line(slotKey(slot), e.slot(slot));
    }
    return out;
}
