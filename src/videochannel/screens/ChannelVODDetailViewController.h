#pragma once
// The lower pane of the recorded-video window: the current video's facts,
// the channel block with its follow button, the "is livestreaming" banner
// (collapsed while the channel is not streaming), the "ky_qk_playlist"
// header and the channel's other recorded videos (the current one is never
// listed). Picking a video makes it the current one and tells the owner.
// Following needs a signed-in user: a guest gets the login, and lands on the
// channel's live stream afterwards. The channel parts stay inert until the
// channel's data arrives. Requests hold the pane weakly; failures change
// nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "live/KWTVChannel.h"
#include "live/KWTVContentModels.h"
#include "live/channel/TVVODRecommendationDatasource.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "ui/screens/KWViewController.h"
#include "videochannel/screens/VODChannelInfoView.h"

namespace tolvan {

class LiveNotificationView;
class VODInfoView;

// What the pane asks of the live TV core and the app (the assembly fills it
// from the live TV manager, the session and the app's navigation).
struct ChannelVODDetailServices {
  TVVODRecommendationDatasource::Pages pages;
  std::function<rx::Signal<KWTVChannel>(uint64_t channelID)> channelInfo;
  std::function<rx::Signal<rx::Unit>(bool follow, uint64_t channelID)> follow;
  std::function<rx::Signal<std::map<uint64_t, bool>>()> followUpdates;
  std::function<bool()> isUserSession;
  // Log in as a guest, then open the channel's live stream (once).
  std::function<void(uint64_t channelID)> loginThenOpenLiveStream;
  std::function<void(uint64_t channelID)> openProfile;
  // The channel's live stream from a rectangle in window coordinates.
  std::function<void(uint64_t channelID, platform::ui::Rect trigger)> openLiveStream;
};

class ChannelVODDetailViewController : public KWViewController, public VODChannelInfoViewDelegte {
 public:
  static std::shared_ptr<ChannelVODDetailViewController> initWithChannelID(uint64_t channelID,
                                                                           const KWTVPlaybackInfo& vodInfo,
                                                                           ChannelVODDetailServices services);
  ChannelVODDetailViewController(uint64_t channelID, const KWTVPlaybackInfo& vodInfo,
                                 ChannelVODDetailServices services);
  ~ChannelVODDetailViewController() override;
  std::string className() const override { return "ChannelVODDetailViewController"; }

  std::function<void(const KWTVPlaybackInfo&)> didSelectVOD;
  void updateChannelWithChannel(const KWTVChannel& channel);
  void pickVOD(const KWTVPlaybackInfo& vod);
  void VODChannelInfoViewDidTapFollow(VODChannelInfoView&) override;
  void VODChannelInfoViewDidTapAvatar(VODChannelInfoView&) override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  uint64_t channelID() const { return channelID_; }
  const KWTVPlaybackInfo& vodItem() const { return vodItem_; }
  const std::optional<KWTVChannel>& channel() const { return channel_; }
  const std::shared_ptr<VODInfoView>& videoInfoView() const { return videoInfoView_; }
  const std::shared_ptr<VODChannelInfoView>& streamInfoView() const { return streamInfoView_; }
  const std::shared_ptr<LiveNotificationView>& liveNotificationView() const { return liveNotificationView_; }
  const std::shared_ptr<TVVODRecommendationDatasource>& vodDatasource() const { return vodDatasource_; }
  const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }

 private:
  KWCollElementDatasource::Model buildRows(const std::vector<KWTVPlaybackInfo>& items, bool loading);
  void applyFollow(bool following);

  uint64_t channelID_;
  KWTVPlaybackInfo vodItem_;
  ChannelVODDetailServices services_;
  std::optional<KWTVChannel> channel_;
  std::shared_ptr<VODInfoView> videoInfoView_;
  std::shared_ptr<VODChannelInfoView> streamInfoView_;
  std::shared_ptr<LiveNotificationView> liveNotificationView_;
  std::shared_ptr<platform::ui::Label> panelHeader_;
  std::shared_ptr<platform::ui::CollectionView> collectionView_;
  std::shared_ptr<TVVODRecommendationDatasource> vodDatasource_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
