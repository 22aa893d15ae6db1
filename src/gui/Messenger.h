#pragma once

#include "core/Files.h"
#include "core/Text.h"
#include "gui/Prompter.h"

#include <initializer_list>
#include <vector>

class QWidget;
struct Settings;
struct ImportNotice;

// Tells the user things in the program's language, which it reads from the settings at each
// call, through the prompter; also the reports that the settings file's write paths share.
class Messenger {
public:
    Messenger(Prompter& prompter, const Settings& settings);

    Prompter& prompter() const { return prompter_; }
    bool english() const;

    // Shows text in the current language, with its arguments, and gives the answer.
    Answer message(QWidget* owner, const Text2& text, MsgStyle style,
                   std::initializer_list<QString> args = {}) const;

    // Asks for an existing file in the open dialog, its title and filter description in the
    // current language; the file's path, or "" when the user cancelled.
    QString askOpenFile(QWidget* owner, const Text2& title, const Text2& filter,
                        const QString& pattern, const QString& initialFolder) const;

    // The settings file at path could not be written: it was not changed.
    void reportNotSaved(const QString& path, QWidget* owner) const;
    // The file at path holds the change, but the system could not confirm that it is on the
    // disk.
    void reportNotDurable(const QString& path, QWidget* owner) const;
    // Tells what became of a write of path unless it is Ok; true when path holds the new
    // content (Ok, or NotDurable).
    bool reportWrite(WriteStatus status, const QString& path, QWidget* owner) const;
    // The file at path could not be read.
    void reportUnreadable(const QString& path, QWidget* owner) const;
    // Each notice of an import in turn: a problem as critical, a refusal as an exclamation.
    void reportImport(const std::vector<ImportNotice>& notices, QWidget* owner) const;
    // value holds character, which the settings file cannot hold.
    void reportUnstorable(const QString& value, const QString& character, QWidget* owner) const;

private:
    Prompter& prompter_;
    const Settings& settings_;
};
