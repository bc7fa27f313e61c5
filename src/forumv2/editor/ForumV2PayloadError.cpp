/*
 * Checks payload lengths and words the error for the user. Threads and posts share one content
 * rule, and both the checks and the message read the same constants, so the limits shown are the
 * ones applied.
 */
#include "forumv2/editor/ForumV2PayloadError.h"

#include "forumv2/ForumV2Payloads.h"
#include "forumv2/ForumV2ThreadConstants.h"
#include "ui/language/KWLanguage.h"
#include "util/PhraseFormatter.h"
#include "util/ui/ComposedCharacters.h"

namespace tolvan {

namespace {

// An attachment lifts only the minimum: empty content passes with a picture, 4 characters fail
// without one, and 6001 fail either way.
std::optional<ForumV2PayloadError> contentError(const std::string& content, bool hasAttachments) {
  const size_t n = composedCharacterLength(content);
  if (!hasAttachments && n < threadConstantsContentMinLength) return ForumV2PayloadError::content;
  if (n > threadConstantsContentMaxLength) return ForumV2PayloadError::content;
  return std::nullopt;
}

}  // namespace

std::string ForumV2PayloadErrorMessage(ForumV2PayloadError error) {
  const bool title = error == ForumV2PayloadError::title;
  const auto min =
      static_cast<int64_t>(title ? threadConstantsTitleMinLength : threadConstantsContentMinLength);
  const auto max =
      static_cast<int64_t>(title ? threadConstantsTitleMaxLength : threadConstantsContentMaxLength);
  return formatPhrase(
      localizedPhraseForKey(title ? "ky_error_forum_title_length" : "ky_error_forum_content_length"),
      {PhraseArg(min), PhraseArg(max)});
}

std::optional<ForumV2PayloadError> validateThreadPayload(const ForumV2ThreadPayload& payload) {
  const size_t title = composedCharacterLength(payload.title);
  // Both bounds are inclusive, so 6 and 40 characters pass while 5 and 41 fail. A bad title hides
  // a content error until it is corrected.
  if (title < threadConstantsTitleMinLength || title > threadConstantsTitleMaxLength)
    return ForumV2PayloadError::title;
  return contentError(payload.content, !payload.attachments.empty());
}

std::optional<ForumV2PayloadError> validatePostPayload(const ForumV2PostPayload& payload) {
  return contentError(payload.content, !payload.attachments.empty());
}

}  // namespace tolvan
