#include "settings/Settings.h"

#include "core/Encoding.h"
#include "core/Text.h"
#include "settings/Profile.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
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

std::optional<PageSlot> slotNamed(QStringView name) {
    for (PageSlot slot : kPageSlots)
        if (name.compare(QLatin1StringView(slotKey(slot)), Qt::CaseInsensitive) == 0)
            return slot;
    return std::nullopt;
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

QString& planField(FlightPlanEntry& entry, size_t k) {
    return k == 0 ? entry.Name : entry.slot(kPageSlots[k - 1]);
}

const QString& planField(const FlightPlanEntry& entry, size_t k) {
    return k == 0 ? entry.Name : entry.slot(kPageSlots[k - 1]);
}

QByteArrayView PlanCatalogue::heldValue(int plan, size_t k) const {
    if (plan < 0 || plan >= size())
        return {};
    return view(held_->plans[size_t(plan)][k]);
}

QByteArrayView PlanCatalogue::heldCommon(CommonKey key) const {
    return held_ ? view(held_->common[size_t(key)]) : QByteArrayView();
}

QString PlanCatalogue::name(int plan, TextCodec& codec) const {
    return codec.decode(heldValue(plan, 0));
}

QString PlanCatalogue::name(int plan) const {
    TextCodec codec(encoding());
    return name(plan, codec);
}

FlightPlanEntry PlanCatalogue::entry(int plan, TextCodec& codec) const {
    FlightPlanEntry e;
    for (size_t k = 0; k < kPlanKeys.size(); ++k)
        planField(e, k) = codec.decode(heldValue(plan, k));
    return e;
}

FlightPlanEntry PlanCatalogue::entry(int plan) const {
    TextCodec codec(encoding());
    return entry(plan, codec);
}

QStringList PlanCatalogue::names() const {
    TextCodec codec(encoding());
    QStringList out;
    out.reserve(size());
    for (int i = 0; i < size(); ++i)
        out.append(name(i, codec));
    return out;
}

QList<FlightPlanEntry> PlanCatalogue::entries() const {
    if (!held_)
        return {};
    if (!held_->entries)
        held_->entries = first(size());
    return *held_->entries;
}

QList<FlightPlanEntry> PlanCatalogue::first(int count) const {
    count = std::clamp(count, 0, size());
    if (held_ && held_->entries)
        return held_->entries->first(count);
    TextCodec codec(encoding());
    QList<FlightPlanEntry> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(entry(i, codec));
    return out;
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

// Which plans the plan reader reads.
enum Plans : int { EveryPlan = -1, NoPlan = 0 }; // or the number of the one plan to read

// The plan reader: what a settings or merge file holds for the program, in one pass over its
// lines. The first COMMON section's keys and each plan section's that plans asks for, the first
// of equal names counting, each value cut as the reader cuts it. Sections that are not read are
// passed over unread; once all that was asked for is read, reading ends.
std::shared_ptr<PlanCatalogue::Held> readHeld(QByteArray text, FileEncoding encoding, int plans) {
    auto held = std::make_shared<PlanCatalogue::Held>();
    held->text = std::move(text);
    held->encoding = encoding;
    const char* const base = held->text.constData();
    const auto range = [&](QByteArrayView value) {
        const QByteArrayView cut = profileCut(value, encoding);
        return PlanCatalogue::Range{std::uint32_t(cut.data() - base), std::uint32_t(cut.size())};
    };

    constexpr int kNone = -1, kCommon = 0;
    int current = kNone;
    bool commonSeen = false;
    std::array<bool, kCommonKeys.size()> commonHas{};
    std::vector<bool> planSeen(size_t(kMaxPlans) + 1);
    std::vector<std::uint8_t> keysSeen;
    ProfileLines lines(held->text);
    int wanted = plans == EveryPlan ? kMaxPlans : (plans == NoPlan ? 0 : 1); // plans to read
    for (ProfileLine line; lines.next(line);) {
        if (line.kind == ProfileLine::Section) {
            if (wanted == 0 && commonSeen) // what was asked for is read: COMMON counts once
                break;
            current = kNone;
            const int n = planNumberOf(line.name);
            if (n == 0 && !commonSeen && sameProfileName(line.name, kCommonSection, encoding)) {
                current = kCommon;
                commonSeen = true;
                continue;
            }
            if (n == 0 || planSeen[size_t(n)] || (plans != EveryPlan && n != plans)) {
                lines.skipToSection();
                continue;
            }
            planSeen[size_t(n)] = true;
            --wanted;
            current = n;
            if (held->plans.size() < size_t(n)) {
                if (held->plans.capacity() < size_t(n))
                    held->plans.reserve(std::max<size_t>(size_t(n), held->plans.capacity() * 2));
                held->plans.resize(size_t(n));
                keysSeen.resize(size_t(n));
            }
        } else if (line.kind != ProfileLine::Key || current == kNone) {
            continue;
        } else if (current == kCommon) {
            for (size_t k = 0; k < kCommonKeys.size(); ++k) {
                if (!commonHas[k] && sameProfileName(line.name, kCommonKeys[k], encoding)) {
                    commonHas[k] = true;
                    held->common[k] = range(line.value);
                }
            }
        } else {
            const int k = planKeyIndex(line.name, encoding);
            std::uint8_t& seen = keysSeen[size_t(current - 1)];
            if (k >= 0 && !(seen & (1u << k))) {
                seen |= std::uint8_t(1u << k);
                held->plans[size_t(current - 1)][size_t(k)] = range(line.value);
            }
        }
    }
    return held;
}

QString decodeCommon(const PlanCatalogue::Held& held, CommonKey key, TextCodec& codec) {
    const PlanCatalogue::Range r = held.common[size_t(key)];
    return codec.decode(QByteArrayView(held.text.constData() + r.offset, r.size));
}

// The COMMON fields of settings from what the reader found; gives FLPCOUNT.
int takeCommon(const PlanCatalogue::Held& held, Settings& settings) {
    TextCodec codec(held.encoding);
    settings.Encoding = held.encoding;
    settings.PanelDir = decodeCommon(held, CommonKey::Panel, codec);
    settings.BackupDir = decodeCommon(held, CommonKey::Backup, codec);
    settings.Language = decodeCommon(held, CommonKey::Language, codec);
    settings.PaletteFile = decodeCommon(held, CommonKey::Palette, codec);
    settings.ConvertMode =
        readNumber(decodeCommon(held, CommonKey::Convert, codec), -1, 2) == 1 ? 1 : 0;
    return readNumber(decodeCommon(held, CommonKey::PlanCount, codec), 0, kMaxPlans);
}

} // namespace

void readSettings(QByteArray held, FileEncoding encoding, Settings& settings) {
    std::shared_ptr<PlanCatalogue::Held> read = readHeld(std::move(held), encoding, EveryPlan);
    read->plans.resize(size_t(takeCommon(*read, settings)));
    settings.Plans = PlanCatalogue(std::move(read));
}

void readCommonSettings(QByteArray held, FileEncoding encoding, Settings& settings) {
    std::shared_ptr<PlanCatalogue::Held> read = readHeld(std::move(held), encoding, NoPlan);
    takeCommon(*read, settings);
    settings.Plans = PlanCatalogue(std::move(read));
}

std::optional<FlightPlanEntry> readOnePlan(QByteArray held, FileEncoding encoding, int n) {
    if (n < 1 || n > kMaxPlans)
        return std::nullopt;
    std::shared_ptr<PlanCatalogue::Held> read = readHeld(std::move(held), encoding, n);
    Settings common;
    if (n > takeCommon(*read, common))
        return std::nullopt;
    read->plans.resize(size_t(n));
    return PlanCatalogue(std::move(read)).entry(n - 1);
}

PlanCatalogue readPlanSections(QByteArray held, FileEncoding encoding) {
    return PlanCatalogue(readHeld(std::move(held), encoding, EveryPlan));
}

namespace {

// Writes the values of a file anew, each with the bytes it was read from where it reads as
// those: what the user did not change goes back byte for byte, also bytes that the encoding
// would not give back from their text (undecodable ones, a lone lead byte).
class HeldWriter {
public:
    HeldWriter(const PlanCatalogue& before, TextCodec& codec) : before_(before), codec_(codec) {}

    // key=text; before: the bytes the value had in the same place.
    void line(QByteArray& out, QByteArrayView key, const QString& text, QByteArrayView before) {
        const bool ascii = isAscii(text);
        if (ascii && isAscii(before) && QLatin1StringView(before) == text)
            return ProfileDocument::appendLine(out, key, text, codec_, "\r\n");
        const QByteArray bytes = ascii ? QByteArray() : codec_.encode(text);
        if (!ascii && bytes == before)
            return ProfileDocument::appendRawLine(out, key, bytes, "\r\n");
        if (!isAscii(before) && codec_.decode(before) == text)
            return ProfileDocument::appendRawLine(out, key, before, "\r\n");
        if (const std::optional<QByteArrayView> held = heldElsewhere(text))
            return ProfileDocument::appendRawLine(out, key, *held, "\r\n");
        if (ascii)
            return ProfileDocument::appendLine(out, key, text, codec_, "\r\n");
        ProfileDocument::appendRawLine(out, key, bytes, "\r\n");
    }

private:
    // The bytes of a plan value elsewhere that read as text but that text does not encode to.
    std::optional<QByteArrayView> heldElsewhere(const QString& text) {
        if (!lossy_) {
            lossy_.emplace();
            for (int i = 0; i < before_.size(); ++i) {
                for (size_t k = 0; k < kPlanKeys.size(); ++k) {
                    const QByteArrayView held = before_.heldValue(i, k);
                    if (isAscii(held))
                        continue;
                    const QString read = codec_.decode(held);
                    if (codec_.encode(read) != held && !lossy_->contains(read))
                        lossy_->insert(read, held);
                }
            }
        }
        const auto found = lossy_->constFind(text);
        if (found == lossy_->constEnd())
            return std::nullopt;
        return *found;
    }

    const PlanCatalogue& before_;
    TextCodec& codec_;
    std::optional<QHash<QString, QByteArrayView>> lossy_;
};

} // namespace

QByteArray settingsFileBytes(const Settings& settings, const QList<FlightPlanEntry>& plans) {
    TextCodec codec(settings.Encoding);
    // Bytes of a file in another held form say nothing about these.
    const PlanCatalogue before =
        settings.Plans.encoding() == settings.Encoding ? settings.Plans : PlanCatalogue();
    HeldWriter writer(before, codec);
    QByteArray out;
    out.reserve(64 + plans.size() * 96);
    const auto common = [&](CommonKey key, const QString& value) {
        writer.line(out, commonKey(key), value, before.heldCommon(key));
    };
    out.append('[').append(kCommonSection).append("]\r\n");
    common(CommonKey::Panel, settings.PanelDir);
    common(CommonKey::Backup, settings.BackupDir);
    common(CommonKey::Language, settings.Language);
    if (!settings.PaletteFile.isEmpty())
        common(CommonKey::Palette, settings.PaletteFile);
    const qsizetype count = std::min<qsizetype>(plans.size(), kMaxPlans);
    ProfileDocument::appendLine(out, commonKey(CommonKey::Convert),
                                QString::number(settings.ConvertMode), codec, "\r\n");
    ProfileDocument::appendLine(out, commonKey(CommonKey::PlanCount), QString::number(count),
                                codec, "\r\n");
    for (qsizetype i = 0; i < count; ++i) {
        const FlightPlanEntry& e = plans[i];
        char buf[8];
        char header[11] = {'['};
        std::memcpy(header + 1, planSectionKey(int(i) + 1, buf).data(), 7);
        std::memcpy(header + 8, "]\r\n", 3);
        out.append(QByteArrayView(header, 11));
        for (size_t k = 0; k < kPlanKeys.size(); ++k)
            writer.line(out, kPlanKeys[k], planField(e, k), before.heldValue(int(i), k));
    }
    return fileBytes(settings.Encoding, std::move(out));
}
