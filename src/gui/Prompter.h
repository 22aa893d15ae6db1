#pragma once

#include "core/Text.h"

#include <QString>

#include <initializer_list>

class QWidget;

// Message box styles: an icon plus the buttons.
enum MsgStyle : int {
    MsgOk = 0,
    MsgYesNo = 4,
    MsgCritical = 16,
    MsgQuestion = 32,
    MsgExclamation = 48,
    MsgInformation = 64,
};

enum class Answer { Ok = 1, Yes = 6, No = 7 };

// One filter pair of a file dialog: what the user reads, and the pattern that applies.
struct FileFilter {
    QString description;
    QString pattern;
    bool allFiles = false; // an open dialog offers every file as a second filter
};

// Every message box and standard dialog of the program goes through this interface, so that
// tests can answer them.
class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows text in a modal message box titled "TALMO"; style is an icon plus MsgOk or MsgYesNo.
    virtual Answer message(QWidget* owner, const QString& text, int style) = 0;

    // Asks for an existing file; its full path, or "" when the user cancelled.
    virtual QString ShowOpenDialog(QWidget* owner, const QString& title, const FileFilter& filter,
                                   const QString& initialFolder) = 0;

    // Asks for a file to write, starting from initialName; asks itself before an existing file
    // is replaced. The full path, or "" when the user cancelled. No extension is added.
    virtual QString ShowSaveDialog(QWidget* owner, const QString& title, const FileFilter& filter,
                                   const QString& initialFolder, const QString& initialName) = 0;

    // Asks for a folder, starting at startFolder (or the nearest folder above it that exists);
    // its full path, or "" when the user cancelled.
    virtual QString BrowseForFolder(QWidget* owner, const QString& startFolder) = 0;
};

// Shows text in the language chosen by english, with its arguments, through prompter, and gives
// the answer. Every message of the program goes this way.
Answer message(Prompter& prompter, bool english, QWidget* owner, const Text2& text, int style,
               std::initializer_list<QString> args = {});

// Title of the folder picker, the same in both languages.
inline constexpr char16_t kFolderPickerTitle[] = u"フォルダを選択してください";

// The real message boxes and file dialogs, in the language chosen by english (the words of the
// file dialogs' lists: kinds and dates).
class QtPrompter : public Prompter {
public:
    void setEnglish(bool english) { english_ = english; }

    Answer message(QWidget* owner, const QString& text, int style) override;
    QString ShowOpenDialog(QWidget* owner, const QString& title, const FileFilter& filter,
                           const QString& initialFolder) override;
    QString ShowSaveDialog(QWidget* owner, const QString& title, const FileFilter& filter,
                           const QString& initialFolder, const QString& initialName) override;
    QString BrowseForFolder(QWidget* owner, const QString& startFolder) override;

private:
    bool english_ = false;
};
