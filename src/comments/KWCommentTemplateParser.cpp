/*
 * Turns comment templates with {{key}} placeholders into styled text and tappable ranges. A
 * template is cut into literal pieces and scope keys; each key is looked up in the scopes,
 * replaced by its text and styled by the scope's type. The content renderer prepares the scopes
 * and styles, optionally with the author's name in front, and passes them through the same parser.
 * Link ranges count in the finished text, not in the template.
 */
#include "comments/KWCommentTemplateParser.h"

#include "util/ui/ContentTemplate.h"

namespace tolvan {

std::vector<KWCommentTemplateComponent> KWCommentTemplateParser::tokeniseTemplate(
    const std::optional<std::string>& text) {
  std::vector<KWCommentTemplateComponent> out;
  if (!text || text->empty()) return out;
  for (auto& piece : tokeniseContentTemplate(*text)) {
    out.push_back({piece.kind == ContentTemplatePiece::Kind::text ? KWCommentTemplateComponent::Kind::string
                                                                  : KWCommentTemplateComponent::Kind::scope,
                   std::move(piece.value)});
  }
  return out;
}

KWCommentTemplateParserResult KWCommentTemplateParser::attributedStringFromTemplate(
    const std::optional<std::string>& text, const KWCommentScopes& scopes,
    const std::map<std::string, KWCommentTemplateParserAttributes>& typeAttributeMap,
    const platform::ui::TextAttributes& defaultAttribute, const OnTap& onTap) {
  KWCommentTemplateParserResult result;
  for (const auto& component : tokeniseTemplate(text)) {
    // Literal text is unescaped only after the split, so escaped characters cannot be taken for
    // placeholders.
    if (component.kind == KWCommentTemplateComponent::Kind::string) {
      result.attribString.append(
          platform::ui::AttributedString(unescapeContentText(component.value), defaultAttribute));
      continue;
    }
    auto it = scopes.find(component.value);
    // A key with no scope, or a scope with no replacement text, disappears from the output without
    // leaving its braces.
    if (it == scopes.end() || !it->second) continue;
    auto replacement = it->second->replaceString();
    if (!replacement) continue;
    // A type without an entry in the map keeps empty attributes, but its link is still added.
    KWCommentTemplateParserAttributes set;
    if (auto a = typeAttributeMap.find(it->second->type); a != typeAttributeMap.end()) set = a->second;
    // Taken before the append, so it marks where the replacement begins: "Hi {{userTag}}" with
    // "@Ann" gives start 3 and length 4.
    const uint32_t start = result.attribString.length();
    platform::ui::AttributedString piece(*replacement, set.defaultAttributes);
    result.attribString.append(piece);
    KWCommentTemplateLink link;
    link.range = {start, piece.length()};
    link.replacement = *replacement;
    link.attributes = std::move(set);
    KWCommentScopePtr scope = it->second;
    // Callback and scope are captured by value, since the link is used after this call has
    // returned.
    link.onTap = [onTap, scope] {
      if (onTap) onTap(scope);
    };
    result.links.push_back(std::move(link));
  }
  return result;
}

std::optional<KWCommentTemplateParserResult> kwRenderCommentContent(
    KWCommentContent& content, bool addUsername, const KWCommentContentStyle& style,
    const std::function<void(uint64_t)>& onTapUser) {
  // For a tagged reply this call also adds the tag's user, so it has to come before the emptiness
  // test.
  const KWCommentScopes& own = content.scopes();
  // With nothing to replace there is no result, and the caller has to show the text another way.
  if (own.empty() && !addUsername) return std::nullopt;

  platform::ui::TextAttributes active;
  active.foregroundColor = platform::ui::Color::rgb255(0xB5, 0xD2, 0xF0, 0.5);
  active.font = style.font;
  KWCommentTemplateParserAttributes user;
  user.defaultAttributes.foregroundColor = style.linkColor;
  user.defaultAttributes.font = style.font;
  user.activeAttributes = active;
  // "user" is the type that a reply's tag carries, so tags take the link colour from here.
  std::map<std::string, KWCommentTemplateParserAttributes> types = {{"user", user}};

  std::optional<std::string> tmpl = content.fullContentTemplate();
  // A copy, so that the author's entry added below does not end up in the content's own scopes.
  KWCommentScopes scopes = own;
  if (addUsername) {
    tmpl = "{{username}} :" + tmpl.value_or("");
    // The type "username" differs from "user" so that the author gets a separate style. The object
    // is still a template user, so a tap on the name reports `content.userID`.
    scopes["username"] = std::make_shared<KWCommentTemplateUser>("username", "username", content.userID,
                                                                 content.userDisplayName);
    KWCommentTemplateParserAttributes author;
    author.defaultAttributes.foregroundColor = style.usernameColor;
    author.defaultAttributes.font = style.font;
    author.activeAttributes = active;
    types["username"] = author;
  }
  return KWCommentTemplateParser::attributedStringFromTemplate(
      tmpl, scopes, types, style.defaultAttributes, [onTapUser](const KWCommentScopePtr& scope) {
        // Taps on scopes that are not users are ignored.
        auto user = std::dynamic_pointer_cast<const KWCommentTemplateUser>(scope);
        if (user && onTapUser) onTapUser(user->userID);
      });
}

}  // namespace tolvan
