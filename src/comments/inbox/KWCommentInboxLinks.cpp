/*
 * Tells web addresses from other text by parsing it and checking the parts.
 */
#include "comments/inbox/KWCommentInboxLinks.h"

#include <string>

#include "platform/foundation/URL.h"

namespace tolvan {

bool kwCommentInboxIsWebLink(std::string_view text) {
  auto url = platform::URL::parse(std::string(text));
  if (!url) return false;
  std::string scheme = url->scheme();
  // The cast matters: std::tolower is undefined for negative values, which a plain char may hold.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return (scheme == "http" || scheme == "https") && !url->host().empty();
}

}  // namespace tolvan
