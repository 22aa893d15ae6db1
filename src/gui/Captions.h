#pragma once

#include "core/Text.h"
#include "gui/Prompter.h"

// Captions and dialog texts that several windows share.

inline constexpr Text2 kCloseCaption{u"閉じる", u"Close"};
inline constexpr Text2 kCancelCaption{u"ｷｬﾝｾﾙ", u"Cancel"};
inline constexpr Text2 kSaveCaption{u"保存", u"Save"};
// The File menu of a window's menu bar.
inline constexpr Text2 kFileMenu{u"ﾌｧｲﾙ(&F)", u"File(&F)"};

// Asked before a file is replaced; %1 is its path.
inline constexpr Text2 kReplaceAsk{u"%1 は既にあります。置き換えますか？",
                                   u"%1 already exists. Do you want to replace it?"};

// The save dialog of a PIX picture: its title and its filter.
inline constexpr Text2 kSavePixTitle{u"PIXﾌｧｲﾙの保存", u"Save PIX File"};
inline FileFilter pixFileFilter(bool english) {
    constexpr Text2 description{u"PIXﾌｧｲﾙ(*.PIX)", u"PIX File(*.PIX)"};
    return {description.in(english), QStringLiteral("*.pix")};
}
