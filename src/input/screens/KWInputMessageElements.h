#pragma once
// The input's rich-text elements and the chat engine's message elements:
// what Send hands the chat engine (one rich-text message element whose runs
// are the text, link, phone-number and emoticon elements in order), and the
// way back for pasting a copied message.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/URL.h"
#include "protocol/body/KWMessageElement.h"

namespace tolvan {

class KWRichTextElement;

KWMessageElement kwMessageElementFromRichTextElements(
    const std::vector<std::shared_ptr<KWRichTextElement>>& elements);

// `emoticonURL` gives an emoticon run's picture URL from its path.
std::vector<std::shared_ptr<KWRichTextElement>> kwRichTextElementsFromMessageElement(
    const KWMessageElement& element,
    const std::function<std::optional<platform::URL>(const std::string& path)>& emoticonURL);

}  // namespace tolvan
