#pragma once
// What the comment notification screens need of other subsystems, provided
// as a port of the hub (comments/inbox/module binds them). Unset members
// make their step do nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tolvan {

struct KWCommentInboxServices {
  // The in-app web page of an address (only http(s) addresses are handed on).
  std::function<void(const std::string& url)> openWebPage;
  // The reply screen of a comment, pushed on the front-most navigation controller.
  std::function<void(uint64_t rootCommentID, const std::string& objectID,
                     const std::optional<std::string>& originalURL)>
      openReplyScreen;
  // Clears the game's comment red dot (announcing the change).
  std::function<void(uint32_t gameID)> clearGameRedDot;
};

}  // namespace tolvan
