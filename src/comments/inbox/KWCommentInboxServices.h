#pragma once
// What the comment notification screens need of other subsystems: a port of
// the hub that comments/inbox/module provides (KWCommentInboxBinding); a
// debug build stops when none is provided.

#include <cstdint>
#include <optional>
#include <string>

namespace tolvan {

class KWCommentInboxServices {
 public:
  virtual ~KWCommentInboxServices() = default;
  // The in-app web page of an address (only http(s) addresses are handed on).
  virtual void openWebPage(const std::string& url) = 0;
  // The reply screen of a comment, pushed on the front-most navigation controller.
  virtual void openReplyScreen(uint64_t rootCommentID, const std::string& objectID,
                               const std::optional<std::string>& originalURL) = 0;
  // Clears the game's comment red dot (announcing the change).
  virtual void clearGameRedDot(uint32_t gameID) = 0;
};

}  // namespace tolvan
