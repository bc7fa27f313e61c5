#pragma once
// The stored message type of content made of one element, as buddy chats,
// discussions and clan chats store and send it: 1 for text, stickers and
// pictures, 10 an event, 11 a notification, 12 a request, 13 an app share,
// 30 a store sticker; none for other content.

#include <cstdint>
#include <optional>

#include "protocol/body/KWMessageElement.h"

namespace tolvan {

std::optional<int32_t> kwStoredMessageTypeOf(const KWMessageElement& element);

}  // namespace tolvan
