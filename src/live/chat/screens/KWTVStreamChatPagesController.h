#pragma once
// The pages under a live channel's player: the tabs with the chat first,
// then the channel's profile, suggestions and gift ranking. It joins the
// chat room of each channel it is given (and takes the room's length limit
// for the input), turns tab paging off while the keyboard shows, lets the
// chat cover the tab header while its sheet is up, and ends the chat when
// the window closes.

#include <cstdint>
#include <memory>
#include <optional>

#include "live/chat/screens/KWTVChatViewController.h"
#include "live/pip/KWTVStreamChatPages.h"

namespace tolvan {

class KWTVStreamChatSegmentedViewController;

class KWTVStreamChatPagesController : public KWTVStreamChatPages,
                                      public KWTVChatViewControllerDelegate,
                                      public std::enable_shared_from_this<KWTVStreamChatPagesController> {
 public:
  enum Page : int64_t { ChatPage = 0, ProfilePage = 1, SuggestedPage = 2, RankingPage = 3 };

  static std::shared_ptr<KWTVStreamChatPagesController> create(uint64_t channelID,
                                                               std::shared_ptr<KWTVManager> manager,
                                                               KWTVChatScreenHooks hooks);
  ~KWTVStreamChatPagesController() override;

  std::shared_ptr<platform::ui::View> view() override;
  void updateChannel(const KWTVChannel& channel) override;
  void dismiss() override;

  const std::shared_ptr<KWTVChatViewController>& chatVC() const { return chatVC_; }
  const std::shared_ptr<KWTVStreamChatSegmentedViewController>& tabs() const { return tabs_; }

  void tvChatViewControllerWillShowKeyboard(KWTVChatViewController&) override;
  void tvChatViewControllerWillDisappearKeyboard(KWTVChatViewController&) override;
  bool isTVChatViewControllerInStack(KWTVChatViewController&) override { return true; }
  void tvChatViewControllerRequireBeingTopLayer(KWTVChatViewController&, bool topLayer) override;

 private:
  KWTVStreamChatPagesController(std::shared_ptr<KWTVManager> manager) : manager_(std::move(manager)) {}

  std::shared_ptr<KWTVManager> manager_;
  std::shared_ptr<KWTVStreamChatSegmentedViewController> tabs_;
  std::shared_ptr<KWTVChatViewController> chatVC_;
  std::optional<uint64_t> joinedRoomID_;
  bool gotFirstChannel_ = false;
  bool keyboardShown_ = false;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
