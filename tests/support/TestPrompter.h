#pragma once

#include "gui/Prompter.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

// Answers the program's messages as the test said it would, in order, and records each call.
// A message the test did not expect, or one with other text or style, fails the test; so does
// an expected message that never came.
class TestPrompter : public Prompter {
public:
    struct Call {
        QString text;
        MsgStyle style;
        QString owner; // objectName of the owner window, "" for none
    };

    enum class Dialog { Open, Save, Folder, OpenFiles };

    // One file or folder dialog as the program asked for it.
    struct DialogCall {
        Dialog kind;
        QString title; // "" for the folder picker, whose title is fixed
        FileFilter filter;
        QString initialFolder; // for the folder picker, the folder it starts at
        QString initialName;
        QString owner; // objectName of the owner window, "" for none
    };

    ~TestPrompter() override;

    // The next message is to have this text and style; it is answered with a.
    void expect(const QString& text, MsgStyle style, Answer a = Answer::Ok);

    // The next dialog is to be of this kind; it gives back answer ("" for a cancel).
    void expectDialog(Dialog kind, const QString& answer);
    // The next dialog is to be the open dialog of several files; it gives back files (none for a
    // cancel).
    void expectFiles(const QStringList& files);

    Answer message(QWidget* owner, const QString& text, MsgStyle style) override;
    QString ShowOpenDialog(QWidget* owner, const QString& title, const FileFilter& filter,
                           const QString& initialFolder) override;
    QStringList ShowOpenFilesDialog(QWidget* owner, const QString& title, const FileFilter& filter,
                                    const QString& initialFolder) override;
    QString ShowSaveDialog(QWidget* owner, const QString& title, const FileFilter& filter,
                           const QString& initialFolder, const QString& initialName) override;
    QString BrowseForFolder(QWidget* owner, const QString& startFolder) override;

    const std::vector<Call>& calls() const { return calls_; }
    const std::vector<DialogCall>& dialogs() const { return dialogs_; }
    bool allAnswered() const { return expected_.empty() && expectedDialogs_.empty(); }

    // Runs whenever a message is shown, before it is answered: lets a test look at the state of
    // the program at that moment.
    std::function<void(const Call&)> onMessage;

private:
    struct Expected {
        QString text;
        MsgStyle style;
        Answer answer;
    };
    struct ExpectedDialog {
        Dialog kind;
        QString answer;
    };
    QString dialog(DialogCall call);

    std::vector<Call> calls_;
    std::deque<Expected> expected_;
    std::vector<DialogCall> dialogs_;
    std::deque<ExpectedDialog> expectedDialogs_;
};

// Expects the dialog call to be the one want describes, field by field.
void expectDialogCall(const TestPrompter::DialogCall& call, const TestPrompter::DialogCall& want);
