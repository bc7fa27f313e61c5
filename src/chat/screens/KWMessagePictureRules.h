#pragma once
// Sizing and loading rules shared by the picture rows (images, stickers,
// game pictures): the bubble size of a picture, the fit of a bubble within a
// kind's maximum, and which URLs of a received message may be loaded at all.

#include <optional>
#include <string>

#include "platform/foundation/URL.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

// The bubble size of a picture of `original` size: very wide pictures
// 245 × 70, very tall ones 80 × 280, else the longer side 150 and the shorter
// at least 80 (both times 2 for transfer). A zero or non-finite size gives zero.
platform::ui::Size kwThumbSizeForOriginalSize(platform::ui::Size original, bool forTransfer);

// Width capped at maxWidth (height scaled alike), then height capped at
// maxHeight (width scaled alike), then each side raised to at least 40.
platform::ui::Size kwFitBubbleSize(platform::ui::Size size, double maxWidth, double maxHeight);

// The URL of a picture, sticker or link that a message names, only when it
// is an absolute http or https URL with a host: anything else from another
// client (file:, data:, a bare path, a custom scheme) is never loaded.
std::optional<platform::URL> kwWebURL(const std::string& text);

// The call link of a phone number found in a message: only digits, "*" and
// "#" (a leading "+" and the usual separators — spaces, dashes, dots,
// brackets — are allowed and dropped, except the "+"); anything else gives
// none. "#" is percent-encoded so it cannot end the number early.
std::optional<std::string> kwCallURLForPhoneNumber(const std::string& phoneNumber);

}  // namespace tolvan
