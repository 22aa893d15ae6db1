#include "settings/Settings.h"

#include "core/Encoding.h"
#include "core/Text.h"
#include "settings/Profile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The key of a slot in a plan section, which is also its name.
QByteArrayView slotKey(PageSlot slot) {
    return kPlanKeys[size_t(slot) + 1];
}

} // namespace

QString slotName(PageSlot slot) {
    return QString::fromLatin1(slotKey(slot));
}

QString slotTargetName(PageSlot slot) {
    return QStringLiteral("wj_") + slotName(slot).toLower() + QStringLiteral(".pix");
}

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

QString PlanSectionName(int n) {
    char buf[8];
    return QString::fromLatin1(planSectionKey(n, buf));
}

QByteArrayView planSectionKey(int n, char (&buf)[8]) {
    // "000" and n, of which the last four characters remain.
    n %= 10000;
    std::memcpy(buf, "FLP", 3);
    for (int i = 6; i >= 3; --i, n /= 10)
        buf[i] = char('0' + n % 10);
    buf[7] = 0;
    return QByteArrayView(buf, 7);
}

int readNumber(const QString& text, int lo, int hi) {
    const std::optional<double> number = leadingNumber(text);
    if (!number)
        return std::clamp(0, lo, hi);
    const double value = std::nearbyint(*number); // the default rounding mode takes halves to even
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return int(value);
}

PlanValues readPlanValues(const ProfileDocument& doc, int section) {
    PlanValues plan;
    bool seen[6] = {};
    // One pass over the section's keys: each name is told by its length and its first and last
    // letters, then confirmed; the first key of a name counts.
    doc.forEachKey(section, [&](QByteArrayView name, QByteArrayView value) {
        if (name.size() < 3 || name.size() > 4)
            return;
        size_t k;
        switch (name.front() & ~0x20) { // ASCII letters in capitals
        case 'F':
            k = name.size() == 3 ? 0 : (name.back() == '1' ? 4 : 5);
            break;
        case 'S':
            k = name.size() == 3 ? 1 : 2;
            break;
        case 'I':
            k = 3;
            break;
        default:
            return;
        }
        if (seen[k] || !doc.sameName(name, kPlanKeys[k]))
            return;
        seen[k] = true;
        plan[k] = value;
    });
    return plan;
}

void readSettings(const ProfileDocument& doc, Settings& settings) {
    platform::TextCodec codec(doc.encoding());
    settings.Encoding = doc.encoding();
    const auto common = [&](const char* key) { return doc.value("COMMON", key, codec); };
    settings.PanelDir = common("PANEL");
    settings.BackupDir = common("BACKUP");
    settings.Language = common("LANGUAGE");
    settings.PaletteFile = common("PALETTE");
    settings.ConvertMode = readNumber(common("CONVERT"), -1, 2) == 1 ? 1 : 0;
    const int count = readNumber(common("FLPCOUNT"), 0, kMaxPlans);

    // Entries read before keep the strings that still hold their text.
    settings.Plans.resize(count);
    const PlanValues none{};
    for (int n = 1, section = -1; n <= count; ++n) {
        char buf[8];
        const int found = doc.findSection(planSectionKey(n, buf), section + 1);
        if (found >= 0)
            section = found;
        const PlanValues plan = found >= 0 ? readPlanValues(doc, found) : none;
        FlightPlanEntry& e = settings.Plans[n - 1];
        codec.decodeInto(plan[0], e.Name);
        for (PageSlot slot : kPageSlots)
            codec.decodeInto(plan[size_t(slot) + 1], e.slot(slot));
    }
}

QByteArray settingsFileBytes(const Settings& settings, const QList<FlightPlanEntry>& plans) {
    platform::TextCodec codec(settings.Encoding);
    QByteArray out;
    out.reserve(64 + plans.size() * 96);
    const auto line = [&](QByteArrayView key, const QString& value) {
        ProfileDocument::appendLine(out, key, value, codec, "\r\n");
    };
    out.append("[COMMON]\r\n");
    line("PANEL", settings.PanelDir);
    line("BACKUP", settings.BackupDir);
    line("LANGUAGE", settings.Language);
    if (!settings.PaletteFile.isEmpty())
        line("PALETTE", settings.PaletteFile);
    line("CONVERT", QString::number(settings.ConvertMode));
    const qsizetype count = std::min<qsizetype>(plans.size(), kMaxPlans);
    line("FLPCOUNT", QString::number(count));
    for (qsizetype i = 0; i < count; ++i) {
        const FlightPlanEntry& e = plans[i];
        char buf[8];
        char header[11] = {'['};
        std::memcpy(header + 1, planSectionKey(int(i) + 1, buf).data(), 7);
        std::memcpy(header + 8, "]\r\n", 3);
        out.append(QByteArrayView(header, 11));
        line("FLP", e.Name);
        for (PageSlot slot : kPageSlots)
            line(slotKey(slot), e.slot(slot));
    }
    return platform::fileBytes(settings.Encoding, std::move(out));
}
