#pragma once
// The comment notification screens' calls (KWCommentInboxServices) on one
// hub: web pages and the reply list by their routes on its UI manager, and
// the game's red dot on its red-dot manager; nothing once the hub is gone.

#include <memory>

#include "comments/inbox/KWCommentInboxServices.h"

namespace tolvan {

class KWClientStream;

class KWCommentInboxBinding : public KWCommentInboxServices {
 public:
  explicit KWCommentInboxBinding(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  void openWebPage(const std::string& url) override;
  void openReplyScreen(uint64_t rootCommentID, const std::string& objectID,
                       const std::optional<std::string>& originalURL) override;
  void clearGameRedDot(uint32_t gameID) override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
