/*
 * Answers the program's messages and dialogs from queues that a test fills beforehand, without
 * opening a window. Each call is recorded, then compared with the front entry of its queue, whose
 * stored answer it returns. Messages and dialogs have separate queues, so the order is checked
 * within each queue but not between the two. A call that finds its queue empty fails the test at
 * once, and entries left over fail it in the destructor.
 */
#include "support/TestPrompter.h"

#include <QWidget>
#include <gtest/gtest.h>

TestPrompter::~TestPrompter() {
    for (const Expected& e : expected_)
        ADD_FAILURE() << "expected message never shown: " << e.text.toStdString();
    for (const ExpectedDialog& d : expectedDialogs_)
        ADD_FAILURE() << "expected dialog never shown (kind " << int(d.kind) << ")";
}

namespace {

QString nameOf(QWidget* owner) {
    return owner ? owner->objectName() : QString();
}

} // namespace

void TestPrompter::expectDialog(Dialog kind, const QString& answer) {
    expectedDialogs_.push_back({kind, answer});
}

// Compares only the kind; title, filter and folders stay in the record for expectDialogCall. A
// wrong kind fails the test but still uses up the entry and returns its answer.
QString TestPrompter::dialog(DialogCall call) {
    dialogs_.push_back(std::move(call));
    const DialogCall& c = dialogs_.back();
    if (expectedDialogs_.empty()) {
        ADD_FAILURE() << "unexpected dialog (kind " << int(c.kind)
                      << "): " << c.title.toStdString();
        return {};
    }
    const ExpectedDialog e = expectedDialogs_.front();
    expectedDialogs_.pop_front();
    EXPECT_EQ(int(e.kind), int(c.kind)) << c.title.toStdString();
    return e.answer;
}

QString TestPrompter::ShowOpenDialog(QWidget* owner, const QString& title, const FileFilter& filter,
                                     const QString& initialFolder) {
    return dialog({Dialog::Open, title, filter, initialFolder, {}, nameOf(owner)});
}

void TestPrompter::expectFiles(const QStringList& files) {
    // The list travels as one string: "a" and "b" become "a\nb" and are split again in
    // ShowOpenFilesDialog. Empty parts are skipped there, so an empty list comes back empty and
    // not as one empty name.
    expectedDialogs_.push_back({Dialog::OpenFiles, files.join(u'\n')});
}

QStringList TestPrompter::ShowOpenFilesDialog(QWidget* owner, const QString& title,
                                              const FileFilter& filter,
                                              const QString& initialFolder) {
    return dialog({Dialog::OpenFiles, title, filter, initialFolder, {}, nameOf(owner)})
        .split(u'\n', Qt::SkipEmptyParts);
}

QString TestPrompter::ShowSaveDialog(QWidget* owner, const QString& title, const FileFilter& filter,
                                     const QString& initialFolder, const QString& initialName) {
    return dialog({Dialog::Save, title, filter, initialFolder, initialName, nameOf(owner)});
}

QString TestPrompter::BrowseForFolder(QWidget* owner, const QString& startFolder) {
    return dialog({Dialog::Folder, {}, {}, startFolder, {}, nameOf(owner)});
}

void TestPrompter::expect(const QString& text, MsgStyle style, Answer a) {
    expected_.push_back({text, style, a});
}

Answer TestPrompter::message(QWidget* owner, const QString& text, MsgStyle style) {
    calls_.push_back({text, style, nameOf(owner)});
    // Runs before the queue is looked at, so the callback can still call expect for this very
    // message.
    if (onMessage)
        onMessage(calls_.back());
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected message (style " << style << "): " << text.toStdString();
        // The failure is already noted; this answer only lets the code under test go on, with No
        // wherever the box offers more than an Ok button.
        return buttonsOf(style) == MsgOk ? Answer::Ok : Answer::No;
    }
    const Expected e = expected_.front();
    expected_.pop_front();
    EXPECT_EQ(e.text.toStdString(), text.toStdString());
    EXPECT_EQ(e.style, style) << text.toStdString();
    return e.answer;
}

void expectDialogCall(const TestPrompter::DialogCall& call, const TestPrompter::DialogCall& want) {
    EXPECT_EQ(int(call.kind), int(want.kind));
    EXPECT_EQ(call.title, want.title);
    EXPECT_EQ(call.filter.description, want.filter.description);
    EXPECT_EQ(call.filter.pattern, want.filter.pattern);
    EXPECT_EQ(call.initialFolder, want.initialFolder);
    EXPECT_EQ(call.initialName, want.initialName);
    EXPECT_EQ(call.owner, want.owner);
}
