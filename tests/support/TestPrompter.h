#pragma once

#include "ui/Prompter.h"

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
        int style;
        QString owner; // objectName of the owner window, "" for none
    };

    ~TestPrompter() override;

    // The next message is to have this text and style; it is answered with a.
    void expect(const QString& text, int style, Answer a = Answer::Ok);

    Answer message(QWidget* owner, const QString& text, int style) override;

    const std::vector<Call>& calls() const { return calls_; }
    bool allAnswered() const { return expected_.empty(); }

    // Runs whenever a message is shown, before it is answered: lets a test look at the state of
    // the program at that moment.
    std::function<void(const Call&)> onMessage;

private:
    struct Expected {
        QString text;
        int style;
        Answer answer;
    };
    std::vector<Call> calls_;
    std::deque<Expected> expected_;
};
