#pragma once
// What the chat tab of a live channel's window needs of the app, made per
// window (KWLiveChatScreenServices, on a hub held weakly). It implements the
// hub's port KWTVChatServicesMaker (live/channel/screens), which each window
// reads through its live manager's hub.

#include <memory>

#include "live/channel/screens/KWTVStreamChatPIPProvider.h"

namespace tolvan {

class KWClientStream;

class KWLiveChatPages : public KWTVChatServicesMaker {
 public:
  explicit KWLiveChatPages(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  std::shared_ptr<KWTVChatScreenServices> make(uint64_t channelID,
                                               std::shared_ptr<KWTVManager> manager) override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
