#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

// Everything that differs between Windows and the other systems: declared here, built in
// PlatformPosix.cpp or PlatformWindows.cpp (what they share in Platform.cpp).
namespace platform {

// Path separator of this system ("\" on Windows, "/" elsewhere).
QChar separator();

// dir + separator + name.
QString joinPath(const QString& dir, const QString& name);

// The path as the user expects to read it in a message.
QString displayPath(const QString& path);

// True when name can be joined to a folder: no separator of either system, not "." or "..",
// not empty.
bool isBareFileName(const QString& name);

// True when path names a network share ("\\server\share"; on Windows also "//server").
bool isNetworkPath(const QString& path);

// The folder the program runs from.
QString programFolder();

// The program's arguments, the program first, as the user gave them: on Windows the characters of
// the wide command line (QCoreApplication must exist); elsewhere each argument's bytes read by
// decodeNameBytes, so that a name that is no UTF-8 still names its file.
QStringList arguments(int argc, char** argv);

// Reads an environment variable: "" when it is not set.
using Environment = std::function<QString(const char* name)>;

// The process's own environment.
QString environmentVariable(const char* name);

// The Windows folder: the value of windir. Where windir is not set (a system other than
// Windows) it is the Windows folder of the Wine prefix that runs Windows programs there,
// $WINEPREFIX/drive_c/windows, else ~/.wine/drive_c/windows. "" when none can be told.
QString windowsFolder(const Environment& env = environmentVariable);

// The Qt platform for drawing without showing a window: "offscreen", which needs no window
// system; "" on Windows, whose own platform needs no display and has the system's fonts.
const char* windowlessPlatform();

// Writes text to a standard stream: to a console as its characters (a console shows them in its
// own code page), to a file or pipe as UTF-8 bytes with the line ends as they are ("\n", never
// "\r\n"); where names are bytes, a name's bytes that are no UTF-8 as those bytes. False when
// not all of it was written.
bool writeText(std::FILE* to, const QString& text);

// The same for text already in UTF-8: to a file or pipe the bytes as they are.
bool writeUtf8(std::FILE* to, QByteArrayView utf8);

// The system operations behind readFile and writeFileAtomic.
enum class FileOp { Open, Stat, Read, Write, Sync, Close, Rename, SyncFolder, Remove };

// Returned by a fault hook for a Write: the write stores half of what it was given.
inline constexpr int kShortWrite = -1;

// For tests: while a hook is set, it is asked before each file operation; a result other than 0
// fails the operation with that error number (or shortens a write, kShortWrite). An empty hook
// ends the injection.
void setFaultHook(std::function<int(FileOp)> hook);

} // namespace platform
