#include "settings/Settings.h"

#include "core/Encoding.h"
#include "core/Text.h"
#include "settings/Profile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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

namespace {

// Which key of kPlanKeys name is (its index), -1 for none: told by its length and its first and
// last letters, then confirmed as the reader matches names.
int planKeyIndex(QByteArrayView name, FileEncoding encoding) {
    if (name.size() < 3 || name.size() > 4)
        return -1;
    int k;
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
        return -1;
    }
    return sameProfileName(name, kPlanKeys[size_t(k)], encoding) ? k : -1;
}

// The keys of COMMON that are read, in the order of Settings.
constexpr std::array<QByteArrayView, 6> kCommonKeys = {"PANEL",   "BACKUP",  "LANGUAGE",
                                                       "PALETTE", "CONVERT", "FLPCOUNT"};

// The plan a section name stands for, as the reader matches names: FLP0001 to FLP9999 give 1 to
// 9999; any other name 0.
int planNumberOf(QByteArrayView name) {
    if (name.size() != 7 || (name[0] & ~0x20) != 'F' || (name[1] & ~0x20) != 'L' ||
        (name[2] & ~0x20) != 'P')
        return 0;
    int n = 0;
    for (int i = 3; i < 7; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// What a settings file holds for the program, gathered in one pass: the first COMMON section's
// keys and each plan section's, the first of equal names counting, as the reader finds them.
class SettingsScan final : public ProfileVisitor {
public:
    explicit SettingsScan(FileEncoding encoding) : encoding_(encoding) {
        // Room for every plan at once: nothing is copied as they come; what is not used is never
        // touched.
        plans.reserve(size_t(kMaxPlans));
        keysSeen_.reserve(size_t(kMaxPlans));
    }

    void section(QByteArrayView name) override {
        current_ = kNone;
        if (sameProfileName(name, "COMMON", encoding_)) {
            if (!commonSeen_)
                current_ = kCommon;
            commonSeen_ = true;
            return;
        }
        const int n = planNumberOf(name);
        if (n == 0 || planSeen_[size_t(n)])
            return;
        planSeen_[size_t(n)] = true;
        current_ = n;
        if (plans.size() < size_t(n)) {
            plans.resize(size_t(n));
            keysSeen_.resize(size_t(n));
        }
    }

    void key(QByteArrayView name, QByteArrayView value) override {
        if (current_ == kCommon) {
            for (size_t k = 0; k < kCommonKeys.size(); ++k) {
                if (!commonHas_[k] && sameProfileName(name, kCommonKeys[k], encoding_)) {
                    commonHas_[k] = true;
                    common[k] = value;
                }
            }
        } else if (current_ > 0) {
            const int k = planKeyIndex(name, encoding_);
            std::uint8_t& seen = keysSeen_[size_t(current_ - 1)];
            if (k >= 0 && !(seen & (1u << k))) {
                seen |= std::uint8_t(1u << k);
                plans[size_t(current_ - 1)][size_t(k)] = value;
            }
        }
    }

    std::array<QByteArrayView, kCommonKeys.size()> common{};
    std::vector<PlanValues> plans; // by plan number - 1, uncut

private:
    static constexpr int kNone = -1, kCommon = 0;
    FileEncoding encoding_;
    int current_ = kNone;
    bool commonSeen_ = false;
    std::array<bool, kCommonKeys.size()> commonHas_{};
    std::vector<bool> planSeen_ = std::vector<bool>(size_t(kMaxPlans) + 1);
    std::vector<std::uint8_t> keysSeen_;
};

} // namespace

PlanValues readPlanValues(const ProfileDocument& doc, int section) {
    PlanValues plan;
    bool seen[6] = {};
    doc.forEachKey(section, [&](QByteArrayView name, QByteArrayView value) {
        const int k = planKeyIndex(name, doc.encoding());
        if (k < 0 || seen[k])
            return;
        seen[k] = true;
        plan[size_t(k)] = value;
    });
    return plan;
}

void readSettings(QByteArrayView held, FileEncoding encoding, Settings& settings) {
    SettingsScan scan(encoding);
    scanProfile(held, scan);
    TextCodec codec(encoding);
    const auto cut = [&](QByteArrayView raw) { return heldCut(encoding, raw, kProfileValueMax); };
    const auto common = [&](size_t k) { return codec.decode(cut(scan.common[k])); };
    settings.Encoding = encoding;
    settings.PanelDir = common(0);
    settings.BackupDir = common(1);
    settings.Language = common(2);
    settings.PaletteFile = common(3);
    settings.ConvertMode = readNumber(common(4), -1, 2) == 1 ? 1 : 0;
    const int count = readNumber(common(5), 0, kMaxPlans);

    // Entries read before keep the strings that still hold their text.
    settings.Plans.resize(count);
    const PlanValues none{};
    for (int n = 1; n <= count; ++n) {
        const PlanValues& plan = size_t(n) <= scan.plans.size() ? scan.plans[size_t(n - 1)] : none;
        FlightPlanEntry& e = settings.Plans[n - 1];
        codec.decodeInto(cut(plan[0]), e.Name);
        for (PageSlot slot : kPageSlots)
            codec.decodeInto(cut(plan[size_t(slot) + 1]), e.slot(slot));
    }
}

void readSettings(const ProfileDocument& doc, Settings& settings) {
    readSettings(doc.toBytes(), doc.encoding(), settings);
}

QByteArray settingsFileBytes(const Settings& settings, const QList<FlightPlanEntry>& plans) {
    TextCodec codec(settings.Encoding);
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
    return fileBytes(settings.Encoding, std::move(out));
}
