#pragma once
// The text of the comment composers (the input bar and the full-screen
// screen): a fixed reply tag ("KWTextStatic") at the start, mentions
// ("KWTextBinding" whose value is the mentioned user, so that a stored
// draft keeps them) and typed text. From it come the count the limits are
// held against, the text to send, and the params with their content
// template ({{0}}, {{1}}, ... for the mentions, braces and backslashes of
// the user's own text escaped).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comments/KWCommentRequestParams.h"
#include "comments/KWCommentTemplateScope.h"
#include "media/model/KWImageOrAsset.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/TextAttributes.h"

namespace tolvan {

struct KWCommentMentionUser;

// Typed text: font 17 in the theme's primary text colour.
platform::ui::TextAttributes kwCommentComposerDefaultAttributes();
// "@tag" with the fixed mark, then one space of typed text.
platform::ui::AttributedString kwCommentComposerReplyTagText(const std::string& replyTag,
                                                             const platform::ui::Color& tagColor);
// "@name" bound to the user in `mentionAttributes`, then one space of typed text.
platform::ui::AttributedString kwCommentComposerMention(
    const KWCommentMentionUser& user, const platform::ui::TextAttributes& mentionAttributes);

// The text's length without its reply tag.
uint64_t kwCommentComposerCount(const platform::ui::AttributedString& text);
// The mentioned users in text order (marks that hold no user are skipped).
std::vector<KWCommentTemplateUser> kwCommentComposerTaggedUsers(const platform::ui::AttributedString& text);
// Without the first reply tag, trimmed of white space and line breaks.
std::string kwCommentComposerTextToSend(const platform::ui::AttributedString& text);
// Content, template and scopes (only with a mention); objectID is the sender's.
KWCommentCreateParams kwCommentComposerParams(const platform::ui::AttributedString& text,
                                              const std::optional<KWImageOrAsset>& image);

}  // namespace tolvan
