/*
 * Builds the rich text the comment composers edit and turns it back into something that can be
 * sent. Two custom attributes carry the meaning: a static mark on the reply tag and a binding mark
 * that holds a mentioned user as JSON. The builders set these marks, and the readers find them
 * again by walking the attribute runs, so no state is kept outside the text itself.
 */
#include "comments/compose/KWCommentComposerText.h"

#include <nlohmann/json.hpp>

#include "comments/compose/KWCommentComposeServices.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/ui/TextAttributeRuns.h"

namespace tolvan {

using platform::ui::AttributedString;
using platform::ui::TextAttributes;

namespace {

// Null when the JSON reads as no scope or as a scope of another kind; both callers test for that
// and pass over the mark.
std::shared_ptr<const KWCommentTemplateUser> userOf(const nlohmann::json& value) {
  return std::dynamic_pointer_cast<const KWCommentTemplateUser>(kwCommentScopeFromJSON(value));
}

}  // namespace

TextAttributes kwCommentComposerDefaultAttributes() {
  TextAttributes attributes;
  attributes.font = KWTheme::fontOfSize(17);
  attributes.foregroundColor = currentAppTheme()->common()->primaryTextColor();
  return attributes;
}

AttributedString kwCommentComposerReplyTagText(const std::string& replyTag,
                                               const platform::ui::Color& tagColor) {
  TextAttributes tag;
  tag.font = KWTheme::fontOfSize(17);
  tag.foregroundColor = tagColor;
  tag.setCustom(std::string(kKWTextStatic), true);
  AttributedString text("@" + replyTag, tag);
  text.append(AttributedString(" ", kwCommentComposerDefaultAttributes()));
  return text;
}

AttributedString kwCommentComposerMention(const KWCommentMentionUser& user,
                                          const TextAttributes& mentionAttributes) {
  // The "@" goes into the bound display name itself, so the visible text and the name stored in
  // the mark are the same string.
  const KWCommentTemplateUser bound("", "user", user.userID, "@" + user.displayName);
  TextAttributes attributes = mentionAttributes;
  attributes.setCustom(std::string(kKWTextBinding), bound.toJSON());
  AttributedString text(bound.displayName, attributes);
  text.append(AttributedString(" ", kwCommentComposerDefaultAttributes()));
  return text;
}

uint64_t kwCommentComposerCount(const AttributedString& text) {
  // The space after a reply tag carries no static mark and so counts: "@Bob " has 5 units, 4 of
  // them static, which gives 1.
  return text.length() - kw_staticAttribsCharLength(text);
}

std::vector<KWCommentTemplateUser> kwCommentComposerTaggedUsers(const AttributedString& text) {
  std::vector<KWCommentTemplateUser> users;
  for (const auto& run : attributeRuns(text, kKWTextBinding))
    if (auto user = userOf(run.value)) users.push_back(*user);
  return users;
}

std::string kwCommentComposerTextToSend(const AttributedString& text) {
  return kw_stringByTrimmingLeadingAndTrailingWhitespaces(kw_attributedStringWithoutFirstStaticAttrib(text))
      .string();
}

KWCommentCreateParams kwCommentComposerParams(const AttributedString& text,
                                              const std::optional<KWImageOrAsset>& image) {
  KWCommentCreateParams params;
  if (image) params.images.push_back(*image);
  params.content = kwCommentComposerTextToSend(text);
  // Escaping has to come before the placeholders go in, or the braces of {{0}} would be escaped
  // along with the user's own.
  const AttributedString templateText = kw_stringByTrimmingLeadingAndTrailingWhitespaces(
      kw_attributedStringWithoutFirstStaticAttrib(kw_templateEscapedAttribString(text)));
  // Only marks that hold a user become placeholders; any other mark stays text.
  AttributedString marked = templateText;
  KWCommentScopes scopes;
  for (const auto& run : attributeRuns(templateText, kKWTextBinding)) {
    auto user = userOf(run.value);
    if (!user) {
      // Dropping an attribute moves no characters, so the ranges still to come from `templateText`
      // stay valid in `marked`.
      marked.removeAttribute(kKWTextBinding, run.range);
      continue;
    }
    auto scope = std::make_shared<KWCommentTemplateUser>(*user);
    // Keys number the accepted mentions only: with a user, an unreadable mark and another user,
    // the keys are "0" and "1".
    scope->key = std::to_string(scopes.size());
    scope->type = "user";
    scopes[scope->key] = scope;
  }
  if (!scopes.empty()) {
    params.contentTemplate = kw_stringByReplacingBindingWithTemplate(marked);
    params.scopes = std::move(scopes);
  }
  return params;
}

}  // namespace tolvan
