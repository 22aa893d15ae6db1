/*
 * Carries a catalogue change from lock to written file. SettingsChange takes the folder's lock,
 * CatalogueEdit then reads the settings again and copies the plans, the command edits that copy
 * through plans(), and save writes it back. Nothing reaches the file before save, so a command may
 * give up at any point until then. Problems are told where they are found, so callers only pass on
 * the status.
 */
#include "cli/CatalogueEdit.h"

#include "core/Platform.h"
#include "core/Text.h"

namespace {

constexpr Text2 kNoName{u"FLIGHT PLAN 名称が未入力です", u"No plan name given."};
constexpr Text2 kNoPicture{u"%1ﾌｧｲﾙが未設定です", u"No %1 file given."};
constexpr Text2 kNotInStore{u"%1 はﾋﾟｸﾁｬｰｽﾄｱにありません。ﾌﾟﾗﾝにはそのまま記録します。",
                            u"%1 is not in the picture store; the plan names it all the same."};

} // namespace

// With no readable settings file the lock is not even tried. A lock that could not be made, as
// opposed to one held elsewhere, does not stop the change.
SettingsChange::SettingsChange(const Context& c) {
    if (!c.loaded()) {
        status_ = c.notLoaded();
        return;
    }
    lock_ = std::make_unique<FolderLock>(c);
    if (lock_->heldElsewhere())
        status_ = Failed;
}

SettingsChange::~SettingsChange() = default;

CatalogueEdit::CatalogueEdit(Context& c) : c_(c), change_(c) {
    if (!change_.ok()) {
        status_ = change_.status();
        return;
    }
    // Read again under the lock: what was read before it may have changed since.
    c.status = loadSettingsFile(c.iniPath, c.settings);
    if (!c.loaded()) {
        status_ = c.notLoaded();
        return;
    }
    plans_ = EditablePlans(c.settings.Plans.entries());
}

CatalogueEdit::~CatalogueEdit() = default;

// Searches the plans as they were read, not the working copy. Look rows up before inserting or
// moving plans, or the row may no longer fit plans().
std::optional<int> CatalogueEdit::row(const QString& what) const {
    const std::optional<int> found = planRow(c_.settings.Plans, what);
    if (!found)
        c_.tell(kNoSuchPlan, {what});
    return found;
}

bool CatalogueEdit::storable(const QString& value) const {
    TextCodec codec(c_.settings.Encoding);
    if (const std::optional<QString> bad = codec.firstUnencodable(value)) {
        tellUnstorable(c_, value, *bad);
        return false;
    }
    return true;
}

std::optional<QString> CatalogueEdit::name(const QString& typed) const {
    const std::optional<QString> name = planName(typed);
    if (!name) {
        c_.tell(kNoName);
        return std::nullopt;
    }
    if (!storable(*name))
        return std::nullopt;
    return name;
}

bool CatalogueEdit::picture(PageSlot slot, const QString& file) const {
    // Trimming serves only this test: a name of nothing but spaces is refused, while any other is
    // judged and stored with its spaces.
    if (trimEnd(file).isEmpty()) {
        c_.tell(kNoPicture, {slotName(slot)});
        return false;
    }
    if (!storable(file))
        return false;
    noteMissingPicture(c_, file);
    return true;
}

int CatalogueEdit::save(const QString& did) {
    const SettingsFileStatus written =
        rewriteSettingsFile(c_.iniPath, c_.settings, plans_.plans());
    // A write that was not durable gives Failed and still prints did below, so the user gets both
    // the warning and the result.
    const int status = settingsWritten(c_, written);
    // NotDurable: the file holds the change all the same.
    if (status == Done || written == SettingsFileStatus::NotDurable)
        print(stdout, did);
    // Called even after a failed write, so that lost output is told as well. The write's own
    // status wins as the exit status.
    const int out = printed(c_);
    return status != Done ? status : out;
}

void noteMissingPicture(const Context& c, const QString& file) {
    bool there = false;
    // A name with a folder in it is never looked up, and so gets the note even if such a file
    // exists.
    if (platform::isBareFileName(file) && !c.settings.BackupDir.isEmpty()) {
        const FileRead read =
            readFile(platform::joinPath(c.settings.BackupDir, file), 1, BeyondLimit::Ignored);
        // A file that is there but can't be read counts as present.
        there = read.status != ReadStatus::NoFile;
    }
    if (!there)
        c.tell(kNotInStore, {file});
}

void tellUnstorable(const Context& c, const QString& value, const QString& character) {
    // print puts the program's name before each line, so a line break in the text would split this
    // into two messages.
    print(stderr, kUnstorable.in(c.english(), {value, character}).replace(u'\n', u' '));
}

int settingsWritten(const Context& c, SettingsFileStatus status) {
    const QString shown = platform::displayPath(c.iniPath);
    switch (status) {
    case SettingsFileStatus::Ok:
        return Done;
    case SettingsFileStatus::NotDurable:
        c.tell(kNotDurable, {shown});
        return Failed;
    case SettingsFileStatus::NoFile:
        c.tell(kCantFind, {shown});
        return Refused;
    case SettingsFileStatus::Unreadable:
        c.tell(kCantRead, {shown});
        return Failed;
    case SettingsFileStatus::WriteFailed:
    case SettingsFileStatus::Refused:
        break;
    }
    c.tell(kCantWrite, {shown});
    return Failed;
}
