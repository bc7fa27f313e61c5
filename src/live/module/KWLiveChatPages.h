#pragma once
// What the chat tab of a live channel's window needs of the app, made per
// window: the guest login, the viewer's name, the emoticon manager of the
// emoji keyboard, the sticker keyboard, the gift keyboard and banners, and
// the subscription sheet and reminder, on a hub held weakly. It implements
// the hub's port KWTVChatHooksMaker (live/channel/screens), which each window
// reads through its live manager's hub.

#include <memory>

#include "live/channel/screens/KWTVStreamChatPIPProvider.h"

namespace tolvan {

class KWClientStream;

class KWLiveChatPages : public KWTVChatHooksMaker {
 public:
  explicit KWLiveChatPages(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  KWTVChatScreenHooks make(uint64_t channelID, std::shared_ptr<KWTVManager> manager) override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
