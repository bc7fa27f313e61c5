#include "platform/ui/TextLayoutCache.h"

#include <bit>
#include <functional>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/TextMeasurer.h"

namespace platform::ui {

namespace {

void textLayoutCacheMix(size_t& h, size_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

}  // namespace

TextLayoutCache::TextLayoutCache() = default;
TextLayoutCache::~TextLayoutCache() = default;

TextLayoutCache& TextLayoutCache::shared() {
  static TextLayoutCache cache;
  return cache;
}

void TextLayoutCache::clear() {
  entries_.clear();
  index_.clear();
  bytes_ = 0;
}

size_t TextLayoutCache::hashOf(const Key& k) {
  size_t h = std::hash<std::u16string_view>()(k.text.utf16());
  textLayoutCacheMix(h, std::bit_cast<uint64_t>(k.width));
  textLayoutCacheMix(h, k.lines);
  textLayoutCacheMix(h, k.mode ? static_cast<size_t>(*k.mode) + 1 : 0);
  k.text.enumerateRuns({0, k.text.length()}, [&](const TextAttributes& a, TextRange r) {
    textLayoutCacheMix(h, r.length);
    if (a.font) textLayoutCacheMix(h, FontHash()(*a.font));
    return true;
  });
  return h;
}

std::shared_ptr<const TextLayout> TextLayoutCache::layout(const AttributedString& text,
                                                          const TextContainer& container) {
  // One colour over the whole text (or none), and no attachment?
  bool oneColour = true, attachment = false, first = true;
  std::optional<Color> colour;
  text.enumerateRuns({0, text.length()}, [&](const TextAttributes& a, TextRange) {
    if (a.attachment) attachment = true;
    if (first) {
      colour = a.foregroundColor;
      first = false;
    } else if (a.foregroundColor != colour) {
      oneColour = false;
    }
    return !attachment;
  });
  if (attachment) {
    ++stats_.made;
    return std::make_shared<TextLayout>(text, container);
  }

  // A layout nothing was cut from is the layout of every line limit at or
  // above its number of lines, in every mode that breaks at words (modes
  // differ only in how they cut): such layouts are kept under one key, with
  // no limit and word wrapping; those that were cut, under their own.
  // (Without a mode of its own the container leaves each paragraph its own.)
  const uint32_t lines = container.maximumNumberOfLines;
  const std::optional<LineBreakMode> anyWordMode =
      container.lineBreakMode && *container.lineBreakMode != LineBreakMode::CharWrap
          ? std::optional(LineBreakMode::WordWrap)
          : container.lineBreakMode;
  Key key{text, container.width, 0, anyWordMode};
  if (oneColour && colour) key.text.removeAttribute(kForegroundColorAttributeName, {0, key.text.length()});
  auto usable = [&](const TextLayout& l) { return lines == 0 || lines >= l.lines().size(); };
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      if (key.lines == lines && key.mode == container.lineBreakMode) break;
      key.lines = lines;
      key.mode = container.lineBreakMode;
    }
    const size_t hash = hashOf(key);
    auto [from, to] = index_.equal_range(hash);
    for (auto it = from; it != to; ++it) {
      Entry& e = *it->second;
      if (e.oneColour != oneColour || !(e.key == key)) continue;
      if (pass == 0 && !usable(*e.layout)) break;
      entries_.splice(entries_.begin(), entries_, it->second);
      if (!oneColour || e.colour == colour) {
        ++stats_.hits;
        return e.layout;
      }
      // The same text in another colour: the layout goes where it went,
      // coloured anew; it keeps the colour last asked for.
      auto recoloured = std::make_shared<TextLayout>(*e.layout);
      recoloured->setForegroundColor(colour);
      e.layout = recoloured;
      e.colour = colour;
      ++stats_.recoloured;
      return e.layout;
    }
  }

  ++stats_.made;
  auto made = std::make_shared<const TextLayout>(text, container);
  if (!made->isTruncated()) {
    key.lines = 0;
    key.mode = anyWordMode;
  } else {
    key.lines = lines;
    key.mode = container.lineBreakMode;
  }
  const size_t hash = hashOf(key);
  // (A canonical entry that did not suit this limit is replaced by nothing:
  // the cut layout goes under its own key beside it.)
  Entry entry{std::move(key), hash, oneColour, colour, made, 0};
  entry.bytes = sizeof(Entry) + made->memoryBytes() + entry.key.text.length() * sizeof(char16_t) +
                entry.key.text.runs().size() * sizeof(TextAttributes);
  bytes_ += entry.bytes;
  entries_.push_front(std::move(entry));
  index_.emplace(hash, entries_.begin());
  evict();
  return made;
}

void TextLayoutCache::evict() {
  while (!entries_.empty() && (entries_.size() > kMaxEntries || bytes_ > kMaxBytes)) {
    auto last = std::prev(entries_.end());
    auto [from, to] = index_.equal_range(last->hash);
    for (auto it = from; it != to; ++it) {
      if (it->second == last) {
        index_.erase(it);
        break;
      }
    }
    bytes_ -= last->bytes;
    entries_.erase(last);
  }
}

}  // namespace platform::ui
