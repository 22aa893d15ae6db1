#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <vector>

// A control's text as the window shows it, beside its Japanese and its English wording.
struct ShownCaption {
    QString shown;
    QString ja;
    QString en;
};

// Each shown text is its wording in the language the window was opened in.
inline void expectCaptions(const std::vector<ShownCaption>& captions, bool english) {
    for (const ShownCaption& c : captions)
        EXPECT_EQ(c.shown, english ? c.en : c.ja) << (english ? c.en : c.ja).toStdString();
}
