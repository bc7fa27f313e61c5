/*
 * Shows a recorded video's details, its channel and, below them, the channel's other recordings.
 * initWithChannelID creates the subviews; viewDidLoad adds them, subscribes to follow changes,
 * starts the list and requests the channel. The list's datasource calls buildRows, which leaves
 * out the video held in vodItem_, so a pick must change that field before the list is refreshed.
 * channel_ is empty until a channel arrives, and until then follow and avatar taps do nothing and
 * the live strip stays hidden. Callbacks that may outlive the pane hold it weakly.
 */
#include "videochannel/screens/ChannelVODDetailViewController.h"

#include "live/channel/LiveViewParts.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLoadingColElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "videochannel/screens/ChannelVODElement.h"
#include "videochannel/screens/LiveNotificationView.h"
#include "videochannel/screens/VODInfoView.h"

namespace tolvan {

using platform::ui::Rect;

ChannelVODDetailViewController::ChannelVODDetailViewController(uint64_t channelID,
                                                               const KWTVPlaybackInfo& vodInfo,
                                                               ChannelVODDetailServices services)
    : channelID_(channelID), vodItem_(vodInfo), services_(std::move(services)) {}

ChannelVODDetailViewController::~ChannelVODDetailViewController() = default;

// The subviews are made here and not in the constructor because setting the delegate needs a
// shared pointer to the finished controller.
std::shared_ptr<ChannelVODDetailViewController> ChannelVODDetailViewController::initWithChannelID(
    uint64_t channelID, const KWTVPlaybackInfo& vodInfo, ChannelVODDetailServices services) {
  auto vc = KWViewController::make<ChannelVODDetailViewController>(channelID, vodInfo, std::move(services));
  vc->videoInfoView_ = std::make_shared<VODInfoView>();
  kwRegisterThemeable(vc.get(), vc->videoInfoView_);
  vc->videoInfoView_->configureTheme();
  vc->streamInfoView_ = VODChannelInfoView::create();
  vc->liveNotificationView_ = LiveNotificationView::create(Rect{});
  vc->panelHeader_ = std::make_shared<platform::ui::Label>();
  vc->panelHeader_->setFont(KWTheme::boldFontOfSize(15));
  vc->videoInfoView_->update(vodInfo);
  auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
  vc->collectionView_ = std::make_shared<platform::ui::CollectionView>(Rect{}, layout);
  vc->collectionView_->setAlwaysBounceVertical(true);
  vc->streamInfoView_->setDelegate(std::static_pointer_cast<VODChannelInfoViewDelegte>(vc));
  return vc;
}

void ChannelVODDetailViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  streamInfoView_->setSeparatorPadding(12);
  view()->setClipsToBounds(true);
  for (auto v : std::initializer_list<std::shared_ptr<platform::ui::View>>{
           videoInfoView_, streamInfoView_, liveNotificationView_, panelHeader_, collectionView_})
    view()->addSubview(v);
  panelHeader_->setText(kwPhraseOf(this, "ky_qk_playlist"));
  // Layout is run by hand once the subviews are attached, because viewDidLayoutSubviews returns
  // early while the panel header has no superview.
  viewDidLayoutSubviews();
  auto weak = platform::weakSelf(this);
  if (services_.followUpdates) {
    lifetime_.add(services_.followUpdates().subscribe([weak](const std::map<uint64_t, bool>& update) {
      auto self = weak.lock();
      if (!self) return;
      // One update can cover several channels; one that does not mention this channel changes
      // nothing.
      auto it = update.find(self->channelID_);
      if (it != update.end()) self->applyFollow(it->second);
    }));
  }
  liveNotificationView_->didTap = [weak] {
    auto self = weak.lock();
    if (!self || !self->services_.openLiveStream) return;
    const auto frame = self->liveNotificationView_->frame();
    // The strip's frame is relative to view(), so its origin is converted before it is handed out,
    // while the size is passed on as it is.
    const auto origin = self->view()->convertPoint(frame.origin, nullptr);
    self->services_.openLiveStream(self->channelID_,
                                   Rect{origin.x, origin.y, frame.size.width, frame.size.height});
  };
  vodDatasource_ = TVVODRecommendationDatasource::create(
      channelID_,
      [weak](const std::vector<KWTVPlaybackInfo>& items, bool loading) {
        auto self = weak.lock();
        return self ? self->buildRows(items, loading) : KWCollElementDatasource::Model{};
      },
      services_.pages);
  vodDatasource_->setCollectionView(collectionView_);
  collectionView_->setDataSource(vodDatasource_);
  collectionView_->setDelegate(vodDatasource_);
  // The refresh comes after the datasource has been connected to the collection view, so its first
  // rows have somewhere to go.
  vodDatasource_->refresh();
  if (services_.channelInfo) {
    // A failure is ignored: the list works without the channel, and updateChannelWithChannel can
    // still supply it later.
    lifetime_.add(services_.channelInfo(channelID_)
                      .subscribe(
                          [weak](const KWTVChannel& channel) {
                            if (auto self = weak.lock()) self->updateChannelWithChannel(channel);
                          },
                          [](const platform::Error&) {}));
  }
  configureTheme();
}

KWCollElementDatasource::Model ChannelVODDetailViewController::buildRows(
    const std::vector<KWTVPlaybackInfo>& items, bool loading) {
  KWCollElementDatasource::Model rows;
  auto weak = platform::weakSelf(this);
  for (const auto& item : items) {
    // The video being shown is not offered again: with 7, 8 and 9 loaded and 8 showing, the rows
    // are 7 and 9.
    if (item.vodID == vodItem_.vodID) continue;
    auto row = std::make_shared<ChannelVODElement>(item);
    // The block keeps its own copy of the item, since it runs long after the vector passed in may
    // be gone.
    row->setOnTapBlock([weak, item](KWCollElement&) {
      if (auto self = weak.lock()) self->pickVOD(item);
    });
    rows.push_back(row);
  }
  if (loading) {
    auto loadingRow = std::make_shared<KWLoadingColElement>();
    loadingRow->setLrPadding(24);
    rows.push_back(loadingRow);
  }
  return rows;
}

// Tells the owner first, then switches the pane itself. vod may refer to the copy inside the
// tapped row's block, so it is not used after the refresh, which rebuilds the rows.
void ChannelVODDetailViewController::pickVOD(const KWTVPlaybackInfo& vod) {
  if (didSelectVOD) didSelectVOD(vod);
  vodItem_ = vod;
  videoInfoView_->update(vod);
  // The previous video is listed again, the picked one no longer.
  if (vodDatasource_) vodDatasource_->refresh();
  // The info view's height is computed from its content, so a new video can move everything below
  // it.
  view()->setNeedsLayout();
}

void ChannelVODDetailViewController::updateChannelWithChannel(const KWTVChannel& channel) {
  channel_ = channel;
  streamInfoView_->setChannel(channel);
  liveNotificationView_->updateWithName(channel.name);
  // Whether the channel is streaming decides the live strip's height, so new channel data requires
  // a new layout.
  viewDidLayoutSubviews();
}

void ChannelVODDetailViewController::applyFollow(bool following) {
  streamInfoView_->updateFollowing(following);
  // Before a channel has arrived there is no stored state to update, and only the view changes.
  if (channel_) applyFollowState(*channel_, following);
}

void ChannelVODDetailViewController::VODChannelInfoViewDidTapFollow(VODChannelInfoView&) {
  if (!channel_) return;
  // Without a session check the viewer counts as a guest and is sent to log in; the follow itself
  // is not sent in that case.
  if (!services_.isUserSession || !services_.isUserSession()) {
    if (services_.loginThenOpenLiveStream) services_.loginThenOpenLiveStream(channelID_);
    return;
  }
  if (!services_.follow) return;
  // The request asks for the opposite of the stored state. The view changes only when an answer
  // arrives, so a failed request leaves it as it was.
  const bool following = !channel_->isFollowing;
  auto weak = platform::weakSelf(this);
  lifetime_.add(services_.follow(following, channelID_)
                    .take(1)
                    .subscribe(
                        [weak, following](const rx::Unit&) {
                          auto self = weak.lock();
                          if (!self || !self->channel_) return;
                          self->applyFollow(following);
                          self->updateChannelWithChannel(*self->channel_);
                        },
                        [](const platform::Error&) {}));
}

void ChannelVODDetailViewController::VODChannelInfoViewDidTapAvatar(VODChannelInfoView&) {
  if (channel_ && services_.openProfile) services_.openProfile(channel_->channelID);
}

// Stacks the views from top to bottom, each starting where the one above ends, so the order of the
// setFrame calls matters.
void ChannelVODDetailViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  if (!isViewLoaded() || !panelHeader_->superview()) return;
  const double w = view()->bounds().size.width, h = view()->bounds().size.height;
  videoInfoView_->setFrame(Rect{0, 0, w, videoInfoView_->requiredHeightForWidth(w)});
  streamInfoView_->setFrame(Rect{0, videoInfoView_->frame().maxY(), w, VODChannelInfoView::requiredHeight()});
  // With no live stream the strip gets height 0, and the header moves up to 10 points below the
  // channel row.
  const bool streaming = channel_ && channel_->isStreaming;
  liveNotificationView_->setFrame(
      Rect{0, streamInfoView_->frame().maxY(), w, streaming ? liveNotificationView_->naturalHeight() : 0});
  liveNotificationView_->setHidden(!streaming);
  panelHeader_->setFrame(Rect{12, liveNotificationView_->frame().maxY() + 10, std::max(0.0, w - 24), 30});
  const double listTop = panelHeader_->frame().maxY();
  // The list takes what is left. If the strip ends at 160, the header spans 170 to 200 and a pane
  // 600 high leaves 400; one only 180 high gives 0 and not a negative height.
  collectionView_->setFrame(Rect{0, listTop, w, std::max(0.0, h - listTop)});
}

void ChannelVODDetailViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = kwAppThemeOf(this);
  // A call before the view is loaded sets no colours here, which is why viewDidLoad ends by
  // calling this method itself.
  if (!theme || !isViewLoaded()) return;
  view()->setBackgroundColor(theme->live()->bgColor());
  if (collectionView_) collectionView_->setBackgroundColor(theme->common()->bgColor());
  if (panelHeader_) panelHeader_->setTextColor(theme->common()->primaryTextColor());
}

}  // namespace tolvan
