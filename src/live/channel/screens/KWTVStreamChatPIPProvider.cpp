/*
 * Runs a live channel's window: it builds the pages once, then feeds them from the manager's
 * channel updates. The factories build the pages, and load() must follow to start the data, at
 * once for an id or after the alias is resolved. Each update passes through setChannel, which
 * hands it to the pages and decides whether to ask for the stream list. The manager, the delegate
 * and the provider itself are held weakly in callbacks and locked at each use, so a late answer
 * finds nothing to do. The rest answers the window, the stream screen and the chat, which share
 * the keyboard, scroll and gift banner state.
 */
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"

#include "platform/foundation/WeakSelf.h"

#include <any>

#include "hub/KWHubPort.h"
#include "live/KWTVManager.h"
#include "live/channel/ChannelProfileViewController.h"
#include "live/channel/KWTVChannelPageServices.h"
#include "live/channel/screens/TVRecommendationViewController.h"
#include "live/chat/screens/KWTVChatNoScreenServices.h"
#include "live/chat/screens/KWTVChatScreenServices.h"
#include "live/chat/screens/KWTVStreamChatSegmentedViewController.h"
#include "live/gifts/GiftRankingViewController.h"
#include "live/gifts/GiftSendingPack.h"
#include "live/gifts/KWTVStreamGiftHost.h"
#include "live/pip/KWTVPIPView.h"
#include "platform/foundation/Clock.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWAnalyticsModels.h"
#include "webapi/KWRequestRetryConfig.h"
#include "webapi/KWRequestRetryHelper.h"

namespace tolvan {

namespace {

// Orientations 1 and 2 count as portrait. Any other value, 0 included, takes the landscape branch
// when the window turns.
bool isPortrait(int64_t orientation) {
  return orientation == 1 || orientation == 2;
}

}  // namespace

// Builds no pages: the set-up needs a shared pointer to this object, which exists only once
// make_shared has returned. Use the factories, since most methods use the pages without a null
// check.
KWTVStreamChatPIPProvider::KWTVStreamChatPIPProvider(std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
                                                     std::shared_ptr<KWTVManager> manager)
    : KWTVStreamScreenPIPProvider(std::move(delegate), std::move(manager)) {}

KWTVStreamChatPIPProvider::~KWTVStreamChatPIPProvider() = default;

std::shared_ptr<KWTVStreamChatPIPProvider> KWTVStreamChatPIPProvider::initWithChannelID(
    uint64_t channelID, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
    std::shared_ptr<KWTVManager> manager) {
  auto p = std::make_shared<KWTVStreamChatPIPProvider>(std::move(delegate), std::move(manager));
  p->channelID_ = channelID;
  p->setupWithChannelID(channelID);
  return p;
}

std::shared_ptr<KWTVStreamChatPIPProvider> KWTVStreamChatPIPProvider::initWithChannelAlias(
    const std::string& alias, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
    std::shared_ptr<KWTVManager> manager) {
  auto p = std::make_shared<KWTVStreamChatPIPProvider>(std::move(delegate), std::move(manager));
  p->channelAlias_ = alias;
  // The id is not known yet, so the pages start with 0 and get the real one through setChannel.
  p->setupWithChannelID(0);
  return p;
}

void KWTVStreamChatPIPProvider::setupWithChannelID(uint64_t channelID) {
  setUpScreen();
  segmentedViewController_ = KWViewController::make<KWTVStreamChatSegmentedViewController>();
  auto self = platform::sharedSelf(this);
  // Held for the set-up alone: each page keeps the manager weakly, as this provider does.
  const auto manager = manager_.lock();
  // A window without a hub's chat pages (its hub gone, or none with the
  // live feature) offers the chat nothing, and says so.
  const auto maker = kwHubProvider<KWTVChatServicesMaker>(manager.get());
  // Both the manager and the maker may be null here; the chat page is still given a services
  // object.
  std::shared_ptr<KWTVChatScreenServices> services =
      maker ? maker->make(channelID, manager) : std::make_shared<KWTVChatNoScreenServices>();
  // The pages' tabs are worded in the language of the manager's hub.
  const auto context = KWScreenContext::of(manager ? manager->lockHub() : nullptr);
  chatVC_ = KWViewController::make<KWTVChatViewController>(
      context, std::static_pointer_cast<KWTVChatViewControllerDelegate>(self), channelID, manager,
      std::move(services));
  chatVC_->setTitle(kwPhraseOf(context, "ky_title_chats"));
  profileVC_ = ChannelProfileViewController::create(channelID, manager);
  profileVC_->setTitle(kwPhraseOf(context, "ky_live_profile"));
  rankingVC_ = GiftRankingViewController::create(channelID, manager);
  rankingVC_->setTitle(kwPhraseOf(context, "ky_label_rank"));
  recommendationVC_ = TVRecommendationViewController::create(channelID, manager);
  recommendationVC_->setTitle(kwPhraseOf(context, "ky_suggested"));
  // The order must match the Page enum, because setChannel picks a tab by that number:
  // SuggestedPage is 2, so the suggestions stand third, although the ranking is created before
  // them.
  segmentedViewController_->setSegmentVCs({chatVC_, profileVC_, recommendationVC_, rankingVC_});
}

// An alias defers the signals, as both the subscription and the polling need a channel id.
void KWTVStreamChatPIPProvider::load() {
  if (channelAlias_) {
    resolveAlias();
  } else {
    setUpSignals();
  }
}

void KWTVStreamChatPIPProvider::resolveAlias() {
  if (manager_.expired()) return;
  auto weak = platform::weakSelf(this);
  std::weak_ptr<KWTVManager> weakManager = manager_;
  const auto alias = channelAlias_;
  // Retried once the network is back, until the provider goes.
  aliasHelper_ = KWRequestRetryHelper::create(
      [weakManager, alias]() -> std::optional<rx::Signal<std::any>> {
        auto manager = weakManager.lock();
        if (!manager) return std::nullopt;
        // The optional is wrapped whole, and the any_cast below must name exactly this type. A
        // mismatch gives a null pointer there, and the answer would be dropped without an error.
        return manager->channelInfoForAlias(alias).map(
            [](const std::optional<KWTVChannel>& channel) { return std::any(channel); });
      },
      std::make_shared<KWRequestRetryConfigReachability>(ended()), {}, {});
  // Takes a single answer. An empty channel or one with id 0 stops here, so no signals are set up.
  aliasHelper_->signal().take(1).subscribe(lifetime_, [weak](const std::any& value) {
    auto self = weak.lock();
    const auto* channel = std::any_cast<std::optional<KWTVChannel>>(&value);
    if (!self || !channel || !*channel || (*channel)->channelID == 0) return;
    // The first poll fetches the channel again by its id.
    self->channelID_ = (*channel)->channelID;
    self->setUpSignals();
  });
  // Started after the subscription, so that an answer can't come before someone listens.
  aliasHelper_->startRequest();
}

// Needs channelID_ to be final, since the subscription and the polling both read it here. The flag
// makes a second call do nothing, and it is set only once the manager is locked, so a call without
// a manager doesn't use it up.
void KWTVStreamChatPIPProvider::setUpSignals() {
  const auto manager = manager_.lock();
  if (signalsSetUp_ || !manager) return;
  signalsSetUp_ = true;
  auto weak = platform::weakSelf(this);
  // Subscribed before the polling starts, so the first fetched channel is not missed.
  manager->didUpdateTVChannelWithID(channelID_).subscribe(lifetime_, [weak](const KWTVChannel& channel) {
    auto self = weak.lock();
    if (!self) return;
    // Compared before setChannel overwrites channel_, which holds the old room. With room 5
    // stored, an update naming room 7 joins 7, and the next poll with 7 joins nothing. Before the
    // first channel the old room counts as 0, so a channel whose room is 0 is not joined.
    const uint64_t room = self->channel_ ? self->channel_->chatRoomID : 0;
    if (channel.chatRoomID != room) self->joinRoom(channel);
    self->setChannel(channel);
  });
  manager->setupPollingForChannelID(channelID_, ended(), rx::Signal<rx::Unit>::never());
  // The page belongs to this provider, so a strong capture here would keep both alive for good.
  recommendationVC_->didTapVOD = [weak](const KWTVPlaybackInfo& video) {
    auto self = weak.lock();
    if (!self) return;
    // The old chat is disconnected before the new window is asked for.
    self->dismiss();
    // The new window replaces this one.
    if (const auto services = kwHubProvider<KWTVChannelPageServices>(self->manager_.lock().get()))
      services->openChannelVOD(self->channelID_, video);
  };
}

void KWTVStreamChatPIPProvider::joinRoom(const KWTVChannel& channel) {
  const auto manager = manager_.lock();
  if (!manager) return;
  auto delegate = delegate_.lock();
  auto* container = delegate ? delegate->viewControllerContainingViewForPipProvider(*this) : nullptr;
  auto weak = platform::weakSelf(this);
  // A failed join changes nothing: a later room or a reconnect of the chat tries again.
  manager->joinRoomWithChannel(channel, container)
      .subscribe(
          lifetime_,
          [weak](const KWTVChatRoomJoinRoomResponse& room) {
            if (auto self = weak.lock()) self->setRoomInfo(room);
          },
          [](const platform::Error&) {});
}

void KWTVStreamChatPIPProvider::setRoomInfo(const KWTVChatRoomJoinRoomResponse& info) {
  roomInfo_ = info;
  // A limit of 0 means none was given, and the input keeps the one it has.
  if (info.messageSizeLimit != 0) chatVC_->setInputLimit(info.messageSizeLimit);
}

// Gives a changed channel to each page, then either clears the streams or asks for them. An equal
// channel returns early, so polls that bring nothing new cost the pages nothing.
void KWTVStreamChatPIPProvider::setChannel(const KWTVChannel& c) {
  if (channel_ && *channel_ == c) return;
  // True for the first channel, for another id and for a change of streaming. A new title on a
  // running stream is passed to the pages but doesn't fetch the stream list again.
  const bool streamingChanged =
      !channel_ || channel_->channelID != c.channelID || (channel_->isStreaming != c.isStreaming);
  // Read before channel_ is assigned below; afterwards it would be true each time and the
  // suggestions would not open.
  const bool hadChannel = channel_.has_value();
  // Each change of the channel or of its streaming ends the stream list asked
  // for before: a list that comes after the channel went offline plays nothing.
  if (streamingChanged) ++streamsGeneration_;
  channel_ = c;
  chatVC_->updateChannel(c);
  profileVC_->setChannel(c);
  streamVC_->setChannel(c);
  recommendationVC_->updateWithChannelID(c.channelID);
  rankingVC_->updateWithChannelID(c.channelID);
  if (!c.isStreaming) {
    streamVC_->setStreams(KWTVChannelStreams::emptyWithChannelID(c.channelID));
    // A window opened on an offline channel shows what else there is to watch.
    if (!hadChannel) segmentedViewController_->toggleSegment(SuggestedPage);
    return;
  }
  // The generation was raised above, so the request carries the new number. Going live makes it 1
  // and asks with 1; going offline makes it 2, and a list that arrives late with 1 is dropped.
  if (streamingChanged) loadStreams(c.channelID);
}

// Remembers the generation at the time of the call and compares it when the answer comes. The id
// alone would not do: a channel that stops and starts again keeps its id. A failed request leaves
// the streams as they are.
void KWTVStreamChatPIPProvider::loadStreams(uint64_t channelID) {
  auto weak = platform::weakSelf(this);
  const uint64_t generation = streamsGeneration_;
  const auto manager = manager_.lock();
  if (!manager) return;
  manager->tvChannelStreamWithChannelID(channelID).subscribe(
      lifetime_,
      [weak, generation](const KWTVChannelStreams& streams) {
        auto self = weak.lock();
        // A list of a channel the window has left, or of a streaming since ended, is dropped.
        if (self && streams.channelID == self->channelID_ && generation == self->streamsGeneration_)
          self->streamVC_->setStreams(streams);
      },
      [](const platform::Error&) {});
}

// --- The window's questions ---------------------------------------------------------------

std::shared_ptr<platform::ui::View> KWTVStreamChatPIPProvider::bottomView() const {
  return segmentedViewController_->view();
}

std::optional<platform::Color> KWTVStreamChatPIPProvider::colorBottomSafeArea() const {
  return chatVC_->bottomViewColor();
}

double KWTVStreamChatPIPProvider::playerViewHeaderHeight() const {
  return streamVC_->headerHeight();
}

void KWTVStreamChatPIPProvider::dismiss() {
  // The bindings run on until the provider goes with its window.
  if (const auto manager = manager_.lock()) manager->disconnectChat();
}

// Answers at once from the known channel. Before the first update it asks the manager by id, and
// without a manager the answer is false.
rx::Signal<bool> KWTVStreamChatPIPProvider::shouldShow3GAlert() {
  if (channel_) return rx::Signal<bool>::just(channel_->isStreaming);
  const auto manager = manager_.lock();
  if (!manager) return rx::Signal<bool>::just(false);
  return manager->channelInfoForID(channelID_).map([](const KWTVChannel& channel) {
    return channel.isStreaming;
  });
}

void KWTVStreamChatPIPProvider::setBottomViewHeightWithHeader(double height) {
  KWTVStreamScreenPIPProvider::setBottomViewHeightWithHeader(height);
  segmentedViewController_->setHeightAboveHeader(height);
  chatVC_->setHeightWithHeader(height);
}

void KWTVStreamChatPIPProvider::updateInfoHeight(double height) {
  chatVC_->setInfoHeight(height);
}

// Tells both screens first, then moves the unfinished gift banners to the side that now shows
// them. Each side is stopped as its packs are taken, so a banner doesn't run in both places.
// Without a gift host there is nothing to move.
void KWTVStreamChatPIPProvider::tvPIPViewDidChangeOrientation(KWTVPIPView& view) {
  const int64_t orientation = view.orientation();
  chatVC_->updateChatForOrientation(orientation);
  streamVC_->updateForOrientation(orientation);
  const auto& gifts = streamVC_->giftHost();
  if (!gifts) return;
  if (isPortrait(orientation)) {
    std::vector<KWTVChatGiftPack> packs;
    for (const auto& pack : gifts->stopGiftBanners())
      if (pack) packs.push_back({pack->gift(), pack->fromUser(), pack->quantity()});
    // Called even with no packs, unlike the landscape branch, which skips an empty list.
    chatVC_->continueGiftBanners(packs);
  } else {
    GiftSendingPacks packs;
    for (const auto& pack : chatVC_->stopGiftBanners())
      packs.push_back(GiftSendingPack::initWithGift(pack.gift, pack.username, pack.amount));
    if (!packs.empty()) gifts->enqueueGiftPacks(packs);
  }
}

// Gives null when the window has no viewing record. The game id is read through the callback
// rather than here, and is empty without services.
std::shared_ptr<const KWAnalyticsModel> KWTVStreamChatPIPProvider::analyticsTimestampWithStart(
    platform::WallTime start) {
  if (!viewingRecord()) return nullptr;
  const auto services = kwHubProvider<KWTVChannelPageServices>(manager_.lock().get());
  return viewingRecordWithStart(start, [services]() -> std::optional<uint32_t> {
    return services ? services->portalGameID() : std::nullopt;
  });
}

// --- The stream screen ----------------------------------------------------------------------

void KWTVStreamChatPIPProvider::streamVCDidTapBack(KWTVStreamViewController&) {
  // The window may be absent, and a tap counts only while it is in the full state.
  auto* w = window();
  if (w && w->state() == KWTVPIPViewStateFull) w->goBack();
}

void KWTVStreamChatPIPProvider::streamVCDidTapFullScreen(KWTVStreamViewController&) {
  auto* w = window();
  if (w && w->state() == KWTVPIPViewStateFull) w->toggleOrientation();
}

void KWTVStreamChatPIPProvider::streamVCNeedsKeyboardHide(KWTVStreamViewController&) {
  if (auto* w = window()) w->endEditing(true);
}

// The player is torn down only when the window has been dismissed. If the screen disappears for
// another reason, or there is no window, the answer is false.
bool KWTVStreamChatPIPProvider::streamVCShouldPauseAndDestroyOnDisappear(KWTVStreamViewController&) {
  auto* w = window();
  return w && w->dismissed();
}

void KWTVStreamChatPIPProvider::streamVCDidTapShare(KWTVStreamViewController&) {
  const auto services = kwHubProvider<KWTVChannelPageServices>(manager_.lock().get());
  if (!services) return;
  auto delegate = delegate_.lock();
  // Without a delegate the orientation falls back to 1, which isPortrait counts as portrait.
  services->presentShareSheet(delegate ? delegate->currentOrientationForProvider(*this) : 1, channelID_,
                              streamVC());
}

void KWTVStreamChatPIPProvider::streamVCDidStartPlayWithAdjustedLayout(KWTVStreamViewController&) {
  chatVC_->setReadyToShowGiftBanner();
}

// --- The chat ---------------------------------------------------------------------------------

void KWTVStreamChatPIPProvider::tvChatViewControllerWillShowKeyboard(KWTVChatViewController&) {
  // The window, the player and the tabs are all told before the layout runs, so that one pass sees
  // the new state of each. The window may be absent; the other two are updated regardless.
  auto* w = window();
  if (w) w->setKeyboardShown(true);
  streamVC_->setKeyboardShown(true);
  segmentedViewController_->setDisableScroll(true);
  if (w) w->layoutIfNeeded();
}

void KWTVStreamChatPIPProvider::tvChatViewControllerWillDisappearKeyboard(KWTVChatViewController&) {
  auto* w = window();
  if (w) w->setKeyboardShown(false);
  streamVC_->setKeyboardShown(false);
  segmentedViewController_->setDisableScroll(false);
  if (w) w->layoutIfNeeded();
}

bool KWTVStreamChatPIPProvider::isTVChatViewControllerInStack(KWTVChatViewController&) {
  auto delegate = delegate_.lock();
  auto* container = delegate ? delegate->viewControllerContainingViewForPipProvider(*this) : nullptr;
  const auto services = kwHubProvider<KWTVChannelPageServices>(manager_.lock().get());
  // Without a container or the page services the answer is false.
  return container && services && services->isViewControllerInStack(container);
}

void KWTVStreamChatPIPProvider::tvChatViewControllerRequireBeingTopLayer(KWTVChatViewController&,
                                                                         bool topLayer) {
  segmentedViewController_->setExtendContentViewBeyondBounds(topLayer);
  // Paging stays off while either reason holds. If the chat gives up the top layer with the
  // keyboard still up, topLayer is false but keyboardShown() is true, so the tabs remain locked.
  segmentedViewController_->setDisableScroll(topLayer || streamVC_->keyboardShown());
  // As top layer the chat's content is offset by the height of the tabs' header; otherwise the
  // offset returns to 0.
  chatVC_->setContentHeightFromTop(topLayer ? segmentedViewController_->headerHeight() : 0);
}

}  // namespace tolvan
