/*
 * Turns panel replies into grid elements, and taps into calls to the manager or the page services.
 * The stored and the fresh reply both go through applyReply, which replaces elements_; the
 * datasource's model and the layout's heights are read from that list. channelID_ decides whose
 * panels are loaded while channel_ feeds the strip and the buttons, so panels can show before a
 * channel is assigned. Follow changes from the button and from the manager's signal meet in
 * followUpdate, which returns through setChannel. Callbacks hold the screen weakly and do nothing
 * once it is gone.
 */
#include "live/channel/ChannelProfileViewController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "hub/KWHubPort.h"
#include "live/KWTVManager.h"
#include "live/channel/ChannelProfilePanelElement.h"
#include "live/channel/KWTVChannelPageServices.h"
#include "live/channel/KWTVStreamChannelInfoView.h"
#include "live/channel/LiveEmptyView.h"
#include "live/channel/LiveViewParts.h"
#include "live/channel/PanelHeaderView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageAssets.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWCollElementDatasource.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseLookup.h"

namespace tolvan {

std::shared_ptr<ChannelProfileViewController> ChannelProfileViewController::create(
    uint64_t channelID, std::shared_ptr<KWTVManager> manager) {
  auto screen = KWViewController::make<ChannelProfileViewController>(channelID, std::move(manager));
  // Needs the finished shared pointer, which doesn't exist yet inside the constructor. Without the
  // delegate the layout couldn't ask the screen for its item heights.
  screen->layout_->delegate = std::static_pointer_cast<ChannelProfileCollectionViewLayoutDelegate>(screen);
  return screen;
}

ChannelProfileViewController::ChannelProfileViewController(uint64_t channelID,
                                                           std::shared_ptr<KWTVManager> manager)
    : manager_(std::move(manager)),
      channelID_(channelID),
      streamInfoView_(KWTVStreamChannelInfoView::create()),
      panelHeader_(PanelHeaderView::create()),
      layout_(std::make_shared<ChannelProfileCollectionViewLayout>()),
      emptyView_(LiveEmptyView::create(platform::ui::ImageAssets::shared().named("live_img_vdo_placeholder"),
                                       kwPhraseOf(this, "ky_empty_live_profile_title"),
                                       kwPhraseOf(this, "ky_empty_live_profile_subtitle"))) {
  collectionView_ = std::make_shared<platform::ui::CollectionView>(platform::ui::Rect{}, layout_);
  collectionView_->setAccessibilityIdentifier("ChannelProfileViewController.panels");
  collectionView_->setAlwaysBounceVertical(true);
  // Hidden until a reply says there are no panels, so the empty state doesn't appear while the
  // first load is under way.
  emptyView_->setHidden(true);
}

ChannelProfileViewController::~ChannelProfileViewController() = default;

void ChannelProfileViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  // Reads elements_ afresh at each call and copies the pointers into the model, so a new list has
  // to be in elements_ before refresh() is called.
  datasource_ = KWCollElementDatasource::create([weak]() -> KWCollElementDatasource::Model {
    auto self = weak.lock();
    if (!self) return {};
    return {self->elements_.begin(), self->elements_.end()};
  });
  datasource_->setCollectionView(collectionView_);
  datasource_->setCustomPagingEnabled(false);
  // The empty view comes last and so lies above the grid, whose frame it shares.
  for (const std::shared_ptr<platform::ui::View>& v :
       std::initializer_list<std::shared_ptr<platform::ui::View>>{streamInfoView_, panelHeader_,
                                                                  collectionView_, emptyView_})
    view()->addSubview(v);
  panelHeader_->setTitle(kwPhraseOf(this, "ky_live_streamer_panel"));
  setUpSignals();
  configureTheme();
  // The stored reply goes in before the load starts, so it can't overwrite a fresh one. It also
  // needs datasource_ from above, or the grid wouldn't be refreshed. An id of 0 stands for no
  // channel.
  if (const auto manager = manager_.lock(); channelID_ && manager)
    if (auto cached = manager->cachedTVChannelProfilePanel(channelID_)) applyReply(*cached);
  loadPanels();
}

void ChannelProfileViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  streamInfoView_->setFrame({0, 0, b.width(), KWTVStreamChannelInfoView::requiredHeight()});
  const double headerTop = streamInfoView_->frame().maxY() + kHeaderGap;
  panelHeader_->setFrame({0, headerTop, b.width(), panelHeader_->sizeThatFits({b.width(), 0}).height});
  const double top = panelHeader_->frame().maxY();
  // A view too short for the strip and the header gives the grid a height of 0: with a height of
  // 60 and a top of 110 it would otherwise be -50.
  collectionView_->setFrame({0, top, b.width(), std::max(0.0, b.height() - top)});
  emptyView_->setFrame(collectionView_->frame());
}

void ChannelProfileViewController::configureTheme() {
  KWViewController::configureTheme();
  const auto theme = kwAppThemeOf(this);
  // The collection view exists from the constructor on and can take its colour at any time; the
  // page's own view is touched once it has been loaded.
  if (isViewLoaded()) view()->setBackgroundColor(theme->live()->bgColor());
  collectionView_->setBackgroundColor(theme->common()->bgColor());
}

void ChannelProfileViewController::setUpSignals() {
  auto weak = platform::weakSelf(this);
  if (const auto manager = manager_.lock())
    manager->didUpdateChannelFollow().subscribe(lifetime_, [weak](const std::map<uint64_t, bool>& change) {
      auto self = weak.lock();
      if (!self || !self->channel_) return;
      // The change can name several channels; the entry for this page's id is the one that counts.
      if (auto it = change.find(self->channelID_); it != change.end()) self->followUpdate(it->second);
    });
  streamInfoView_->didToggleFollow().subscribe(lifetime_, [weak](const rx::Unit&) {
    if (auto self = weak.lock()) self->didToggleFollow();
  });
  streamInfoView_->didTapAvatar().subscribe(lifetime_, [weak](const rx::Unit&) {
    auto self = weak.lock();
    if (!self || !self->channel_) return;
    if (const auto services = kwHubProvider<KWTVChannelPageServices>(self->manager_.lock().get()))
      services->openChannelProfilePage(self->channel_->channelID);
  });
}

// The strip takes every assignment, but panels load only for an id other than channelID_. After
// 1001, no channel and 1001 again, the id never changed, so nothing is asked and the panels stay.
void ChannelProfileViewController::setChannel(std::optional<KWTVChannel> channel) {
  channel_ = std::move(channel);
  streamInfoView_->setChannel(channel_);
  if (channel_ && channel_->channelID != channelID_) {
    // Set first, because loadPanels reads the id from here.
    channelID_ = channel_->channelID;
    loadPanels();
  }
}

void ChannelProfileViewController::loadPanels() {
  const auto manager = manager_.lock();
  if (channelID_ == 0 || !manager) return;
  // Replacing the lifetime ends the subscription of the load before.
  loadLifetime_ = std::make_unique<platform::Lifetime>();
  auto weak = platform::weakSelf(this);
  // Kept by value to compare when the reply comes: after a move from 1001 to 1002, a reply with
  // asked 1001 no longer matches channelID_. A failed load leaves what is shown as it is.
  const uint64_t asked = channelID_;
  manager->streamerProfileForChannelID(asked).subscribe(
      *loadLifetime_,
      [weak, asked](const KWTVChannelProfilePanelListReply& reply) {
        auto self = weak.lock();
        if (self && self->channelID_ == asked) self->applyReply(reply);
      },
      [](const platform::Error&) {});
}

void ChannelProfileViewController::applyReply(const KWTVChannelProfilePanelListReply& reply) {
  // A reply without a list is treated like one with an empty list.
  const auto panels = reply.panelInfoList.value_or(std::vector<KWTVChannelProfilePanelInfo>{});
  elements_ = makePanelElements(panels);
  // Before viewDidLoad there is no datasource; the elements are then merely kept.
  if (datasource_) {
    // The new items' frames, before the grid asks for them: none of the old
    // list's may stay, also when the new list is as long.
    layout_->resetCache();
    datasource_->refresh();
  }
  emptyView_->setHidden(!panels.empty());
}

std::vector<std::shared_ptr<ChannelProfilePanelElement>> ChannelProfileViewController::makePanelElements(
    const std::vector<KWTVChannelProfilePanelInfo>& panels) {
  std::vector<std::shared_ptr<ChannelProfilePanelElement>> out;
  auto weak = platform::weakSelf(this);
  for (const auto& panel : panels) {
    auto element = std::make_shared<ChannelProfilePanelElement>(panel);
    // Copied, so the tap block needs neither the panel nor the element. The screen owns the
    // elements, and a strong reference back to it would keep both alive.
    const auto link = panel.linkURL;
    element->setOnTapBlock([weak, link](KWCollElement&) {
      auto self = weak.lock();
      if (const auto services =
              self ? kwHubProvider<KWTVChannelPageServices>(self->manager_.lock().get()) : nullptr)
        services->openLink(link);
    });
    element->elementNeedRefresh = [weak] {
      // Put off to the main queue, so the reload doesn't run inside the element's own call. All
      // frames are dropped, since one new height moves the items below it.
      platform::dispatchMain([weak] {
        auto self = weak.lock();
        if (!self || !self->collectionView_) return;
        self->layout_->resetCache();
        self->collectionView_->reloadData();
      });
    };
    out.push_back(std::move(element));
  }
  // Covers the top row, and stops early when there are fewer panels than columns.
  for (size_t i = 0; i < out.size() && i < static_cast<size_t>(ChannelProfileCollectionViewLayout::kColumns);
       ++i)
    out[i]->setShowDivider(false);
  return out;
}

double ChannelProfileViewController::heightForItem(const platform::ui::IndexPath& indexPath,
                                                   double columnWidth) {
  const auto item = indexPath.item();
  // An index outside the list, such as 3 with three elements, gets no height.
  if (item < 0 || static_cast<size_t>(item) >= elements_.size()) return 0;
  return elements_[static_cast<size_t>(item)]->heightForWidth(columnWidth);
}

void ChannelProfileViewController::didToggleFollow() {
  if (!channel_) return;
  const auto manager = manager_.lock();
  const auto services = kwHubProvider<KWTVChannelPageServices>(manager.get());
  if (!services) return;
  // A guest is sent to the login before anything is toggled; the id goes along so that the channel
  // can be opened afterwards.
  if (!services->isSignedIn()) return services->loginThenOpenLiveChannel(channel_->channelID);
  if (!manager) return;
  // The wanted state is fixed at the tap and passed to the callback by value, so a signal that
  // changes channel_ in the meantime doesn't turn it round.
  const bool following = !channel_->isFollowing;
  auto weak = platform::weakSelf(this);
  manager->follow(following, channel_->channelID)
      .subscribe(
          lifetime_,
          [weak, following](const nlohmann::json&) {
            if (auto self = weak.lock()) self->followUpdate(following);
          },
          [](const platform::Error&) {});
}

void ChannelProfileViewController::followUpdate(bool following) {
  streamInfoView_->animateFollowToggleToIsFollowing(following);
  if (!channel_) return;
  // Works on a copy, because setChannel replaces channel_. The id stays the same, so no panels are
  // loaded. One tap can come here twice, by the signal and by the request's value; the follower
  // count must then change once.
  auto channel = *channel_;
  applyFollowState(channel, following);
  setChannel(channel);
}

}  // namespace tolvan
