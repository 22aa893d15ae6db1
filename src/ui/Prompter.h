#pragma once

#include <QString>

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
};

// Every message box and standard dialog of the program goes through this interface, so that
// tests can answer them.
class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows text in a modal message box titled "TALMO"; style is an icon plus MsgOk or MsgYesNo.
    virtual Answer message(QWidget* owner, const QString& text, int style) = 0;
};

// The real message boxes.
class QtPrompter : public Prompter {
public:
    Answer message(QWidget* owner, const QString& text, int style) override;
};
