/*
 * Gives one view by name over two stores: typed fields for the well-known attributes and a sorted
 * map for the rest. has and remove try the well-known names first and fall back to the map, while
 * the custom functions deal with the map alone. merge and the comparison walk both stores.
 */
#include "platform/ui/TextAttributes.h"

#include <nlohmann/json.hpp>

#include "platform/ui/TextAttachment.h"

namespace platform::ui {

// Copies share the attachment and the custom values by pointer. The custom values are const and
// setCustom stores a new one, so setting a name in one copy leaves the others as they were.
TextAttributes::TextAttributes() = default;
TextAttributes::~TextAttributes() = default;
TextAttributes::TextAttributes(const TextAttributes&) = default;
TextAttributes& TextAttributes::operator=(const TextAttributes&) = default;
TextAttributes::TextAttributes(TextAttributes&&) noexcept = default;
TextAttributes& TextAttributes::operator=(TextAttributes&&) noexcept = default;

bool TextAttributes::hasCustom(std::string_view name) const {
  return custom_.find(name) != custom_.end();
}

// The map entry owns the value, so don't keep the pointer across a setCustom or removeCustom of
// the same name.
const nlohmann::json* TextAttributes::custom(std::string_view name) const {
  auto it = custom_.find(name);
  return it == custom_.end() ? nullptr : it->second.get();
}

void TextAttributes::setCustom(std::string name, const nlohmann::json& value) {
  custom_[std::move(name)] = std::make_shared<const nlohmann::json>(value);
}

void TextAttributes::removeCustom(std::string_view name) {
  auto it = custom_.find(name);
  if (it != custom_.end()) custom_.erase(it);
}

bool TextAttributes::has(std::string_view name) const {
  if (name == kFontAttributeName) return font.has_value();
  if (name == kForegroundColorAttributeName) return foregroundColor.has_value();
  if (name == kBackgroundColorAttributeName) return backgroundColor.has_value();
  if (name == kUnderlineStyleAttributeName) return underline.has_value();
  if (name == kParagraphStyleAttributeName) return paragraphStyle.has_value();
  if (name == kAttachmentAttributeName) return attachment != nullptr;
  if (name == kLinkAttributeName) return link.has_value();
  return hasCustom(name);
}

void TextAttributes::remove(std::string_view name) {
  if (name == kFontAttributeName)
    font.reset();
  else if (name == kForegroundColorAttributeName)
    foregroundColor.reset();
  else if (name == kBackgroundColorAttributeName)
    backgroundColor.reset();
  else if (name == kUnderlineStyleAttributeName)
    underline.reset();
  else if (name == kParagraphStyleAttributeName)
    paragraphStyle.reset();
  else if (name == kAttachmentAttributeName)
    attachment.reset();
  else if (name == kLinkAttributeName)
    link.reset();
  else
    removeCustom(name);
}

// Being set is what counts, not the value: an underline of None in `o` replaces a Single here,
// while an unset one leaves it.
void TextAttributes::merge(const TextAttributes& o) {
  if (o.font) font = o.font;
  if (o.foregroundColor) foregroundColor = o.foregroundColor;
  if (o.backgroundColor) backgroundColor = o.backgroundColor;
  if (o.underline) underline = o.underline;
  if (o.paragraphStyle) paragraphStyle = o.paragraphStyle;
  if (o.attachment) attachment = o.attachment;
  if (o.link) link = o.link;
  for (const auto& [k, v] : o.custom_) custom_[k] = v;
}

bool TextAttributes::empty() const {
  return *this == TextAttributes();
}

bool TextAttributes::operator==(const TextAttributes& o) const {
  // Attachments compare by identity, so two objects with the same image differ.
  if (font != o.font || foregroundColor != o.foregroundColor || backgroundColor != o.backgroundColor ||
      underline != o.underline || paragraphStyle != o.paragraphStyle || attachment != o.attachment ||
      link != o.link || custom_.size() != o.custom_.size()) {
    return false;
  }
  // Both maps have the same size and are sorted by name, so one end check serves both iterators.
  for (auto a = custom_.begin(), b = o.custom_.begin(); a != custom_.end(); ++a, ++b) {
    if (a->first != b->first) return false;
    // A shared pointer settles equality without comparing the JSON.
    if (a->second != b->second && *a->second != *b->second) return false;
  }
  return true;
}

}  // namespace platform::ui
