/*
 * Each check measures the text once with composedCharacterLength and compares inclusively, so
 * titles of exactly 6 and exactly 40 characters both pass.
 */
#include "forumv2/ForumV2ThreadConstants.h"

#include "util/ui/ComposedCharacters.h"

namespace tolvan {

bool isThreadTitleLengthValid(std::string_view title) {
  const size_t n = composedCharacterLength(title);
  return n >= threadConstantsTitleMinLength && n <= threadConstantsTitleMaxLength;
}

bool isThreadContentLengthValid(std::string_view content) {
  const size_t n = composedCharacterLength(content);
  return n >= threadConstantsContentMinLength && n <= threadConstantsContentMaxLength;
}

bool isVoteOptionLengthValid(std::string_view option) {
  // Only the upper bound is tested, so a caller that needs a non-empty option checks that itself.
  return composedCharacterLength(option) <= threadConstantsVoteOptionMaxLength;
}

}  // namespace tolvan
