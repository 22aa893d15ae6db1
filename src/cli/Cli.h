#pragma once

// What every command of talmo-cli shares: the exit statuses, the output, the settings file it
// reads, and the table entry through which main finds a command.
#include "core/Files.h"
#include "core/Text.h"
#include "pix/Palette.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>

class FileLock;
struct PageDrawing;

// Exit statuses.
enum : int {
    Done = 0,
    Failed = 1, // the command ran into a problem it told
    Refused = 2 // bad arguments, or what they name is not there or not usable
};

constexpr Text2 kNotSettingsFile{u"%1 はフォルダです。設定ファイルを指定してください。",
                                 u"%1 is a folder, not a settings file."};

// Writes text and a line end to a standard stream: to a console as its characters, else as
// UTF-8. Data goes to stdout; a message goes to stderr, where it begins with the program's name
// ("talmo-cli: ").
void print(std::FILE* to, const QString& text);

// Writes UTF-8 text to stdout as it is (to a console as its characters); no line end is added.
void printUtf8(QByteArrayView utf8);

// What every command reads: the settings file's COMMON values and the language it chooses; the
// commands that need the catalogue read it from there.
struct Context {
    QString iniPath;
    Settings settings;
    SettingsFileStatus status = SettingsFileStatus::NoFile;
    PaletteSet palette;
    // The page module, opened by the first command that draws (the application then becomes one
    // that can); null after telling why it could not be opened.
    std::function<const PageDrawing*()> pages;

    bool english() const { return settings.english(); }
    void tell(const Text2& text, std::initializer_list<QString> args = {}) const;
    // Tells why the settings file could not be read; false then.
    bool loaded() const;
    // The exit status after loaded() gave false: Refused when there is no settings file, Failed
    // when it cannot be read.
    int notLoaded() const;
    // loaded(), and then the catalogue read from the text read already.
    bool loadedWithPlans();
    // For the picture commands, which can do without a settings file but not with one that
    // cannot be read.
    bool usable() const;
};

// Holds the windowed program's lock of the settings file's folder while a command changes what
// it shows; refuses while that program runs there.
class FolderLock {
public:
    explicit FolderLock(const Context& c);
    ~FolderLock();
    bool heldElsewhere() const { return held_; }

private:
    std::unique_ptr<FileLock> lock_;
    bool held_ = false;
};

// Done once everything printed reached standard output; else told, and Failed.
int printed(const Context& c);

// Tells why path could not be read (readFile's status); Refused when it is not there, else Failed.
int unread(const Context& c, ReadStatus status, const QString& path);

// Done when the write of path is in place and on the disk; else told (the file changed but may
// not survive a power loss, or it could not be written), and Failed.
int wrote(const Context& c, WriteStatus status, const QString& path);

struct Command {
    const char* name;
    const char* description;
    QStringList arguments; // positional, each "NAME:description"
    QList<QCommandLineOption> options;
    std::function<int(Context&, const QCommandLineParser&)> run;
    // The command checks how many positional arguments it was given; main does not.
    bool countsArguments = false;
};

// The commands, one file each.
Command listCommand();
Command setCommand();
Command convertCommand();
Command exportCommand();
Command composeCommand();
Command languageCommand();
Command planCommand();
Command addCommand();
Command removeCommand();
Command renameCommand();
Command moveCommand();
Command slotCommand();
Command mergeCommand();
Command foldersCommand();
Command showCommand();
