#pragma once
// Marked runs inside the attributed text of the comment and forum composers:
// a static run (a fixed reply prefix the user cannot edit, attribute
// "KWTextStatic") and binding runs (user tags, attribute "KWTextBinding").
// Before sending, the composer drops the static run, trims, and turns each
// binding into a numbered placeholder {{n}} of a content template; while the
// user edits, deleting into a tag deletes the whole tag. Ranges count UTF-16
// units. A run of an attribute is a maximal range over which its value is
// the same; text without the attribute is skipped.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TextRange.h"

namespace tolvan {

inline constexpr std::string_view kKWTextStatic = "KWTextStatic";
inline constexpr std::string_view kKWTextBinding = "KWTextBinding";

struct KWSubstring {
  std::string substring;
  platform::ui::TextRange range;
  bool operator==(const KWSubstring&) const = default;
};

struct AttributeRun {
  platform::ui::TextRange range;
  nlohmann::json value;
};
// The runs of one attribute, in text order.
std::vector<AttributeRun> attributeRuns(const platform::ui::AttributedString& text, std::string_view name);

size_t kw_staticAttribsByteLength(const platform::ui::AttributedString& text);  // UTF-8 bytes
size_t kw_staticAttribsCharLength(const platform::ui::AttributedString& text);  // UTF-16 units
bool kw_intersectsWithRange(const platform::ui::AttributedString& text, platform::ui::TextRange range,
                            std::string_view name);
platform::ui::TextRange kw_intersectionWithRange(const platform::ui::AttributedString& text,
                                                 platform::ui::TextRange range, std::string_view name);
std::vector<KWSubstring> kw_substringsOfAttrib(const platform::ui::AttributedString& text,
                                               std::string_view name);
bool kw_stringHasEqualStaticComponents(const platform::ui::AttributedString& text,
                                       const platform::ui::AttributedString& other);
// Some run of the attribute ends exactly at the range's location.
bool kw_isRangeImmediatelyAfterAttrib(const platform::ui::AttributedString& text,
                                      platform::ui::TextRange range, std::string_view name);
// The range to delete, grown over every run of the attribute it touches.
platform::ui::TextRange kw_rangeAfterDeletingAttribute(const platform::ui::AttributedString& text,
                                                       std::string_view name, platform::ui::TextRange range);
platform::ui::TextRange kw_rangeAfterAdjustingForBindings(const platform::ui::AttributedString& text,
                                                          platform::ui::TextRange range);
// Values of the runs within the range (runs clipped to it), in text order.
std::vector<nlohmann::json> kw_attribs(const platform::ui::AttributedString& text, std::string_view name,
                                       platform::ui::TextRange range);
std::vector<nlohmann::json> kw_allAttributesWithName(const platform::ui::AttributedString& text,
                                                     std::string_view name);
std::string kw_stringWithoutFirstStaticAttrib(const platform::ui::AttributedString& text);
platform::ui::AttributedString kw_attributedStringWithoutFirstStaticAttrib(
    const platform::ui::AttributedString& text);
// "before{{0}}between{{1}}after"; the empty text when there is no binding.
std::string kw_stringByReplacingBindingWithTemplate(const platform::ui::AttributedString& text);
// Every "{", "}" and "\" gets one more "\" before it, so that only the
// placeholders hold unescaped braces; unescaping is the reverse.
platform::ui::AttributedString kw_templateEscapedAttribString(const platform::ui::AttributedString& text);
platform::ui::AttributedString kw_templateUnescapedAttribString(const platform::ui::AttributedString& text);
platform::ui::AttributedString kw_stringByTrimmingLeadingAndTrailingWhitespaces(
    const platform::ui::AttributedString& text);
platform::ui::TextRange kw_rangeOfAttachment(const platform::ui::AttributedString& text,
                                             const std::shared_ptr<platform::ui::TextAttachment>& attachment);

}  // namespace tolvan
