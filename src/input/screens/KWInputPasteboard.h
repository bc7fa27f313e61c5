#pragma once
// The app's own pasteboard types: a copied rich text (text, links, phone
// numbers and emoticons) and a copied picture message, each a keyed archive
// of the chat's message element. Reading decodes only the classes the type
// names and refuses data over kKWPasteboardMaxBytes; anything else reads as
// nothing, so the paste falls back to plain text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "protocol/body/KWMessageElement.h"

namespace tolvan {

inline constexpr const char* kKWPasteboardRichTextType =
    "com.tolvan.quorvalen.enterprise.KWMessageTextEmojiItem.mox";
inline constexpr const char* kKWPasteboardImageType =
    "com.tolvan.quorvalen.enterprise.KWMessageImageItem.mox";
inline constexpr size_t kKWPasteboardMaxBytes = 512 * 1024;
// A pasted rich text keeps at most this many runs.
inline constexpr size_t kKWPasteboardMaxRuns = 4096;

// Archives of a rich-text element (its runs) and of an image element;
// nullopt for an element of another kind.
std::optional<std::vector<uint8_t>> kwArchivePasteboardRichText(const KWMessageElement& richText);
std::optional<std::vector<uint8_t>> kwArchivePasteboardImage(const KWMessageElement& image);
std::optional<KWMessageElement> kwUnarchivePasteboardRichText(std::span<const uint8_t> data);
std::optional<KWMessageElement> kwUnarchivePasteboardImage(std::span<const uint8_t> data);

}  // namespace tolvan
