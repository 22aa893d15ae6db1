#include "TestPrompter.h"

#include <QWidget>
#include <gtest/gtest.h>

TestPrompter::~TestPrompter() {
    for (const Expected& e : expected_)
        ADD_FAILURE() << "expected message never shown: " << e.text.toStdString();
}

void TestPrompter::expect(const QString& text, int style, Answer a) {
    expected_.push_back({text, style, a});
}

Answer TestPrompter::message(QWidget* owner, const QString& text, int style) {
    calls_.push_back({text, style, owner ? owner->objectName() : QString()});
    if (onMessage)
        onMessage(calls_.back());
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected message (style " << style << "): " << text.toStdString();
        return (style & 0x0F) == MsgYesNo ? Answer::No : Answer::Ok;
    }
    const Expected e = expected_.front();
    expected_.pop_front();
    EXPECT_EQ(e.text.toStdString(), text.toStdString());
    EXPECT_EQ(e.style, style) << text.toStdString();
    return e.answer;
}
