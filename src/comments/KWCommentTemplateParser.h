#pragma once
// Comment content templates: text in which "{{key}}" stands for a scope (a
// mentioned user, a reply's tag, a preview's author) and a backslash makes
// the next character literal. The tokeniser is the newer forum's (one format
// for both); this renders a template into attributed text with one tappable
// link per placeholder that has a replacement text.
//
// Malformed templates render without error: an unclosed "{{" shows its text,
// a "}}" without an opening turns the text before it into a key (which
// normally names no scope and so shows nothing). Main loop only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comments/KWCommentContent.h"
#include "comments/KWCommentTemplateScope.h"
#include "platform/ui/AttributedString.h"

namespace tolvan {

struct KWCommentTemplateComponent {
  enum class Kind { string, scope };
  Kind kind = Kind::string;
  std::string value;  // the literal text (escapes kept), or the scope's key
  bool operator==(const KWCommentTemplateComponent&) const = default;
};

struct KWCommentTemplateParserAttributes {
  platform::ui::TextAttributes defaultAttributes;
  platform::ui::TextAttributes activeAttributes;    // while pressed
  platform::ui::TextAttributes inactiveAttributes;  // while disabled
};

struct KWCommentTemplateLink {
  platform::ui::TextRange range;
  std::string replacement;
  KWCommentTemplateParserAttributes attributes;
  std::function<void()> onTap;
};

struct KWCommentTemplateParserResult {
  platform::ui::AttributedString attribString;
  std::vector<KWCommentTemplateLink> links;
};

class KWCommentTemplateParser {
 public:
  using OnTap = std::function<void(const KWCommentScopePtr& scope)>;

  static std::vector<KWCommentTemplateComponent> tokeniseTemplate(const std::optional<std::string>& text);
  static KWCommentTemplateParserResult attributedStringFromTemplate(
      const std::optional<std::string>& text, const KWCommentScopes& scopes,
      const std::map<std::string, KWCommentTemplateParserAttributes>& typeAttributeMap,
      const platform::ui::TextAttributes& defaultAttribute, const OnTap& onTap);
};

// What a comment row needs to render content: its text attributes, the two
// link colours of the theme and the label's font.
struct KWCommentContentStyle {
  platform::ui::TextAttributes defaultAttributes;
  platform::ui::Color linkColor;
  platform::ui::Color usernameColor;
  std::optional<platform::ui::Font> font;
};

// The content as a row shows it: null (the plain message, no links) when it
// has no scopes and no author prefix is asked for; otherwise its full
// template rendered with its scopes (and, with `addUsername`, "{{username}} :"
// in front for the author). `onTapUser` gets the tapped user's id.
std::optional<KWCommentTemplateParserResult> kwRenderCommentContent(
    KWCommentContent& content, bool addUsername, const KWCommentContentStyle& style,
    const std::function<void(uint64_t userID)>& onTapUser);

}  // namespace tolvan
