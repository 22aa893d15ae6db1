/*
 * Turns the outcome of file operations into message boxes in the program's language. The reports
 * pick a fixed text and fill in a path or value; they pass through the member message, which adds
 * the language and hands over to the free function of the same name. Nothing is cached: the
 * language is read from the shared settings at each call, so a change of language shows in the
 * next message.
 */
#include "gui/Messenger.h"

#include "core/Platform.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

namespace {

constexpr Text2 kSettingsNotSaved{u"%1 に書き込めません。設定は保存されていません。",
                                  u"Can't write %1. The settings were not saved."};

} // namespace

Messenger::Messenger(Prompter& prompter, const Settings& settings)
    : prompter_(prompter), settings_(settings) {
}

bool Messenger::english() const {
    return settings_.english();
}

Answer Messenger::message(QWidget* owner, const Text2& text, int style,
                          std::initializer_list<QString> args) const {
    // The leading :: is needed: inside the class the plain name finds the member, which hides the
    // free function.
    return ::message(prompter_, english(), owner, text, style, args);
}

QString Messenger::askOpenFile(QWidget* owner, const Text2& title, const Text2& filter,
                               const QString& pattern, const QString& initialFolder) const {
    const bool en = english();
    return prompter_.ShowOpenDialog(owner, title.in(en), {filter.in(en), pattern}, initialFolder);
}

void Messenger::reportNotSaved(const QString& path, QWidget* owner) const {
    message(owner, kSettingsNotSaved, MsgExclamation, {platform::displayPath(path)});
}

void Messenger::reportNotDurable(const QString& path, QWidget* owner) const {
    message(owner, kNotDurable, MsgExclamation, {platform::displayPath(path)});
}

// NotDurable warns yet gives true, because the new content is in place and the caller should carry
// on as after Ok. Failed leaves the switch for the message below it.
bool Messenger::reportWrite(WriteStatus status, const QString& path, QWidget* owner) const {
    switch (status) {
    case WriteStatus::Ok:
        return true;
    case WriteStatus::NotDurable:
        reportNotDurable(path, owner);
        return true;
    case WriteStatus::Failed:
        break;
    }
    message(owner, kCantWrite, MsgExclamation, {platform::displayPath(path)});
    return false;
}

void Messenger::reportUnreadable(const QString& path, QWidget* owner) const {
    message(owner, kCantRead, MsgExclamation, {platform::displayPath(path)});
}

void Messenger::reportUnstorable(const QString& value, const QString& character,
                                 QWidget* owner) const {
    message(owner, kUnstorable, MsgExclamation, {value, character});
}
