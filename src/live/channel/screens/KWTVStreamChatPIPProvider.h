#pragma once
// A live channel in the picture-in-picture window: the stream screen as the
// player and, under it, four tabs: the channel's chat, its profile, the
// suggested recorded videos and channels, and the gift ranking. The channel
// is found by alias (when given, retried once the network is back) or id,
// polled every 60 s while the provider lives, and handed to every page; a
// new chat room is joined when the room changes, the stream list is fetched
// when the channel starts streaming, and a window opened on an offline
// channel shows the suggestions. The chat keyboard turns tab paging off and
// lets the chat cover the lower half of the player; gift banners move
// between the chat and the landscape player with the orientation. Closing
// the window ends the chat; a tapped recorded video closes the chat and
// opens that video in a new window. On a tournament match's stream the
// window logs a viewing record when it closes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "live/chat/screens/KWTVChatViewController.h"
#include "live/pip/KWTVStreamScreenPIPProvider.h"

namespace tolvan {

class ChannelProfileViewController;
class GiftRankingViewController;
class KWRequestRetryHelper;
class KWTVChatScreenServices;
class KWTVStreamChatSegmentedViewController;
class TVRecommendationViewController;

// What the chat page needs of the app, made per window: a port of the hub
// that the live module implements (live/module/KWLiveChatPages); the window
// reads its live manager's hub's (a debug build stops when none is provided).
class KWTVChatServicesMaker {
 public:
  virtual ~KWTVChatServicesMaker() = default;
  virtual std::shared_ptr<KWTVChatScreenServices> make(uint64_t channelID,
                                                       std::shared_ptr<KWTVManager> manager) = 0;
};

class KWTVStreamChatPIPProvider : public KWTVStreamScreenPIPProvider, public KWTVChatViewControllerDelegate {
 public:
  enum Page : int64_t { ChatPage = 0, ProfilePage = 1, SuggestedPage = 2, RankingPage = 3 };

  static std::shared_ptr<KWTVStreamChatPIPProvider> initWithChannelID(
      uint64_t channelID, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
      std::shared_ptr<KWTVManager> manager);
  static std::shared_ptr<KWTVStreamChatPIPProvider> initWithChannelAlias(
      const std::string& alias, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
      std::shared_ptr<KWTVManager> manager);
  KWTVStreamChatPIPProvider(std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
                            std::shared_ptr<KWTVManager> manager);
  ~KWTVStreamChatPIPProvider() override;
  std::string kind() const override { return "KWTVStreamChatPIPProvider"; }

  // Polling and channel updates for an id; alias resolution first for an alias.
  void load() override;

  // --- The window's questions -----------------------------------------------------------
  std::shared_ptr<platform::ui::View> bottomView() const override;
  std::optional<platform::Color> colorBottomSafeArea() const override;
  double playerViewHeaderHeight() const override;
  void dismiss() override;
  rx::Signal<bool> shouldShow3GAlert() override;
  void setBottomViewHeightWithHeader(double height) override;
  bool answersUpdateInfoHeight() const override { return true; }
  void updateInfoHeight(double height) override;
  void tvPIPViewDidChangeOrientation(KWTVPIPView& view) override;
  std::shared_ptr<const KWAnalyticsModel> analyticsTimestampWithStart(platform::WallTime start) override;

  // --- The stream screen -------------------------------------------------------------------
  void streamVCDidTapBack(KWTVStreamViewController&) override;
  void streamVCDidTapFullScreen(KWTVStreamViewController&) override;
  void streamVCNeedsKeyboardHide(KWTVStreamViewController&) override;
  bool streamVCShouldPauseAndDestroyOnDisappear(KWTVStreamViewController&) override;
  void streamVCDidTapShare(KWTVStreamViewController&) override;
  void streamVCDidStartPlayWithAdjustedLayout(KWTVStreamViewController&) override;

  // --- The chat ----------------------------------------------------------------------------
  void tvChatViewControllerWillShowKeyboard(KWTVChatViewController&) override;
  void tvChatViewControllerWillDisappearKeyboard(KWTVChatViewController&) override;
  bool isTVChatViewControllerInStack(KWTVChatViewController&) override;
  void tvChatViewControllerRequireBeingTopLayer(KWTVChatViewController&, bool topLayer) override;

  // --- State -------------------------------------------------------------------------------
  uint64_t channelID() const { return channelID_; }
  const std::optional<std::string>& channelAlias() const { return channelAlias_; }
  const std::optional<KWTVChannel>& channel() const { return channel_; }
  const std::optional<KWTVChatRoomJoinRoomResponse>& roomInfo() const { return roomInfo_; }
  // Nothing when the channel equals the current one.
  void setChannel(const KWTVChannel& channel);
  void setRoomInfo(const KWTVChatRoomJoinRoomResponse& info);

  const std::shared_ptr<KWTVStreamChatSegmentedViewController>& segmentedViewController() const {
    return segmentedViewController_;
  }
  const std::shared_ptr<KWTVChatViewController>& chatVC() const { return chatVC_; }
  const std::shared_ptr<ChannelProfileViewController>& profileVC() const { return profileVC_; }
  const std::shared_ptr<TVRecommendationViewController>& recommendationVC() const {
    return recommendationVC_;
  }
  const std::shared_ptr<GiftRankingViewController>& rankingVC() const { return rankingVC_; }

 private:
  void setupWithChannelID(uint64_t channelID);
  void setUpSignals();
  void resolveAlias();
  void joinRoom(const KWTVChannel& channel);
  void loadStreams(uint64_t channelID);

  uint64_t channelID_ = 0;
  uint64_t streamsGeneration_ = 0;
  std::optional<std::string> channelAlias_;
  std::optional<KWTVChannel> channel_;
  std::optional<KWTVChatRoomJoinRoomResponse> roomInfo_;
  std::shared_ptr<KWTVStreamChatSegmentedViewController> segmentedViewController_;
  std::shared_ptr<KWTVChatViewController> chatVC_;
  std::shared_ptr<ChannelProfileViewController> profileVC_;
  std::shared_ptr<TVRecommendationViewController> recommendationVC_;
  std::shared_ptr<GiftRankingViewController> rankingVC_;
  std::shared_ptr<KWRequestRetryHelper> aliasHelper_;
  bool signalsSetUp_ = false;
};

}  // namespace tolvan
