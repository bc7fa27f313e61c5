#pragma once
// Test-only: the chat tab as a channel's window holds it, for the chat's own
// tests: the chat alone in the tab container, a host that answers the chat
// (always in the stack; the tab content covers the header while the chat
// asks for it) and joins the room of each new channel.

#include <memory>
#include <optional>

#include "live/KWTVManager.h"
#include "live/chat/screens/KWTVChatScreenServices.h"
#include "live/chat/screens/KWTVChatViewController.h"
#include "live/chat/screens/KWTVStreamChatSegmentedViewController.h"

namespace tolvan::testing {

class KWTVChatTestHost : public KWTVChatViewControllerDelegate {
 public:
  static std::shared_ptr<KWTVChatTestHost> create(uint64_t channelID, std::shared_ptr<KWTVManager> manager,
                                                  std::shared_ptr<KWTVChatScreenServices> services) {
    auto host = std::make_shared<KWTVChatTestHost>();
    host->manager_ = manager;
    auto context = KWScreenContext::of(manager ? manager->lockHub() : nullptr);
    host->chat_ = KWViewController::make<KWTVChatViewController>(
        std::move(context), std::static_pointer_cast<KWTVChatViewControllerDelegate>(host), channelID,
        std::move(manager), std::move(services));
    host->tabs_ = KWViewController::make<KWTVStreamChatSegmentedViewController>();
    host->tabs_->setSegmentVCs({host->chat_});
    return host;
  }
  std::shared_ptr<platform::ui::View> view() { return tabs_->view(); }
  void updateChannel(const KWTVChannel& channel) {
    chat_->updateChannel(channel);
    if (room_ == channel.chatRoomID || !manager_) return;
    room_ = channel.chatRoomID;
    auto chat = chat_;
    manager_->joinRoomWithChannel(channel).subscribe(lifetime_,
                                                     [chat](const KWTVChatRoomJoinRoomResponse& room) {
                                                       if (room.messageSizeLimit)
                                                         chat->setInputLimit(room.messageSizeLimit);
                                                     });
  }
  const std::shared_ptr<KWTVChatViewController>& chatVC() const { return chat_; }
  const std::shared_ptr<KWTVStreamChatSegmentedViewController>& tabs() const { return tabs_; }

  bool isTVChatViewControllerInStack(KWTVChatViewController&) override { return true; }
  void tvChatViewControllerRequireBeingTopLayer(KWTVChatViewController&, bool topLayer) override {
    tabs_->setExtendContentViewBeyondBounds(topLayer);
    tabs_->setDisableScroll(topLayer);
    chat_->setContentHeightFromTop(topLayer ? tabs_->headerHeight() : 0);
  }

 private:
  std::shared_ptr<KWTVManager> manager_;
  std::shared_ptr<KWTVChatViewController> chat_;
  std::shared_ptr<KWTVStreamChatSegmentedViewController> tabs_;
  std::optional<uint64_t> room_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan::testing
