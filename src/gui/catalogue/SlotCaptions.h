#pragma once

#include "core/Text.h"
#include "settings/Settings.h"

#include <QString>

// A slot's label beside its picture name, "SIDﾌｧｲﾙ" or "SID File".
inline QString slotLabel(PageSlot slot, bool english) {
    return slotName(slot) + (english ? QStringLiteral(" File") : QStringLiteral("ﾌｧｲﾙ"));
}

// The button that opens the picture chooser for a slot.
inline constexpr Text2 kSlotChange{u"変更", u"Change"};
