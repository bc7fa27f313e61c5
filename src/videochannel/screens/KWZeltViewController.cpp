/*
 * Runs a two-page container by hand: models() builds both page controllers once, showPage() swaps
 * one in and out of pageContainer_, and current_ records which one is in. Segment changes and
 * swipes both end in showPage(), which also brings the segmented control in line with the page.
 * Live channels come from the manager into liveChannel_, where isChannelOnline() and picks on the
 * schedule look them up. A picked live channel goes through didSelectChannel() to the host's hook
 * or the built-in player, while a picked recorded video goes straight to openPlayer().
 */
#include "videochannel/screens/KWZeltViewController.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWSegmentedControl.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"
#include "videochannel/KWZeltManager.h"
#include "videochannel/screens/KWZeltHomeViewController.h"
#include "videochannel/screens/KWZeltScheduleViewController.h"
#include "videochannel/screens/KWZeltTexts.h"
#include "videochannel/screens/KWZeltVideoView.h"

namespace tolvan {

using platform::ui::Rect;

namespace {
// Text of the unselected segments and background of the selected one.
const platform::ui::Color kTint = platform::ui::Color::fromRGBHex(0xE31E25);
}  // namespace

// Only stores its arguments. Create the controller with initWithOpts(), which also sets the hook
// and asks for the live channels once a shared_ptr owns the object.
KWZeltViewController::KWZeltViewController(const KWZeltOpts& opts, std::shared_ptr<KWZeltManager> manager)
    : opts_(opts), theme_(opts.theme), manager_(std::move(manager)) {}

KWZeltViewController::~KWZeltViewController() = default;

std::shared_ptr<KWZeltViewController> KWZeltViewController::initWithOpts(
    const KWZeltOpts& opts, std::shared_ptr<KWZeltManager> manager, PresentLiveChannel presentLiveChannel) {
  auto vc = KWViewController::make<KWZeltViewController>(opts, std::move(manager));
  vc->presentLiveChannel_ = std::move(presentLiveChannel);
  if (vc->manager_) {
    // The subscription is kept in lifetime_, which the controller owns, so the callback holds it
    // weakly; a strong reference would make the two keep each other alive.
    auto weak = platform::weakSelf(vc.get());
    // A failure leaves no live channels: every channel counts as offline.
    vc->lifetime_.add(vc->manager_->liveChannelForGameAlias(opts.gameAlias)
                          .subscribe(
                              [weak](const KWZeltGameLiveChannel& live) {
                                if (auto self = weak.lock()) self->liveChannel_ = live;
                              },
                              [](const platform::Error&) {}));
  }
  return vc;
}

// Asks the manager again and stores the reply before passing it on, so a subscriber that then
// reads gameLiveChannel() sees the same data. Without a manager the signal completes with no
// value. Errors pass through to the subscriber and leave the stored channels as they were.
rx::Signal<KWZeltGameLiveChannel> KWZeltViewController::fetchLiveChannel() {
  if (!manager_) return rx::Signal<KWZeltGameLiveChannel>::empty();
  auto weak = platform::weakSelf(this);
  return manager_->liveChannelForGameAlias(opts_.gameAlias).map([weak](const KWZeltGameLiveChannel& live) {
    if (auto self = weak.lock()) self->liveChannel_ = live;
    return live;
  });
}

bool KWZeltViewController::isChannelOnline(const std::string& channelID) const {
  if (!liveChannel_) return false;
  auto it = liveChannel_->channelMap.find(channelID);
  // A channel can be in the map and still be offline: it needs at least one stream.
  return it != liveChannel_->channelMap.end() && !it->second.streams.empty();
}

void KWZeltViewController::didSelectChannel(const KWZeltChannel& channel) {
  kw_subscribeEmpty(presentLiveChannel_ ? presentLiveChannel_(channel)
                                        : presentVideoPlayerForLiveChannel(channel));
}

rx::Signal<rx::Unit> KWZeltViewController::presentVideoPlayerForLiveChannel(const KWZeltChannel& channel) {
  auto weak = platform::weakSelf(this);
  // Deferred, so the stream is chosen and the player opened on subscription, not when this method
  // is called. A controller that is gone by then gives an empty signal rather than an error.
  return rx::Signal<rx::Unit>::defer([weak, channel]() -> rx::Signal<rx::Unit> {
    auto self = weak.lock();
    if (!self) return rx::Signal<rx::Unit>::empty();
    auto playable = KWZeltPlayableStream::of(channel);
    if (!playable)
      return rx::Signal<rx::Unit>::error(
          KWErrorUtility::nilResultErrorWithDescription("Invalid stream type"));
    KWZeltVideo video;
    video.title = channel.title;
    // With a direct URL the channel ID serves as the video's ID and the URL travels separately to
    // openPlayer(). Without one, the playable stream has to carry a videoID, which is dereferenced
    // here.
    video.videoID = playable->directURL ? channel.channelID : *playable->videoID;
    // A live channel comes with no touch point, so the player is presented from the centre of the
    // view.
    self->openPlayer(video, self->view()->bounds().center(), playable->directURL);
    return rx::Signal<rx::Unit>::just(rx::Unit{});
  });
}

void KWZeltViewController::ZeltHomeViewControllerDidSelectChannel(KWZeltHomeViewController&,
                                                                  const KWZeltChannel& channel) {
  didSelectChannel(channel);
}

void KWZeltViewController::ZeltScheduleViewControllerDidSelectChannel(KWZeltScheduleViewController&,
                                                                      const std::string& channelID) {
  // The schedule hands over only an ID, so the channel has to be found in the last live reply.
  // Before the first reply, or for a channel not in it, the pick does nothing.
  if (!liveChannel_) return;
  auto it = liveChannel_->channelMap.find(channelID);
  if (it != liveChannel_->channelMap.end()) didSelectChannel(it->second);
}

void KWZeltViewController::ZeltHomeViewControllerDidSelectVideo(KWZeltHomeViewController& home,
                                                                const KWZeltVideo& video,
                                                                platform::ui::Point point) {
  // The point arrives in the home view's coordinates, but the player is presented in this
  // controller's view, so it is converted first.
  openPlayer(video, home.view()->convertPoint(point, view().get()), std::nullopt);
}

void KWZeltViewController::openPlayer(const KWZeltVideo& video, platform::ui::Point point,
                                      std::optional<std::string> streamURL) {
  // One player at a time: the previous one goes without its dismiss animation.
  if (videoView_) videoView_->removeFromSuperview();
  videoView_ = KWZeltVideoView::initWithVideo(video, theme_, manager_, std::move(streamURL));
  // The player gets the same bottom inset that viewDidLayoutSubviews() takes off the pages'
  // height.
  videoView_->presentInView(view(), point, platform::ui::EdgeInsets{0, 0, opts_.bottomInset, 0});
}

// Builds the pages on the first call and returns the same ones afterwards, so page controllers
// keep their state and can be compared by address. The controller must already be owned by a
// shared_ptr, because it passes itself to both pages. The push order sets the page indexes: 0 is
// the home, 1 the schedule.
const std::vector<KWZeltCModel>& KWZeltViewController::models() {
  if (!models_.empty()) return models_;
  auto self = std::static_pointer_cast<KWZeltViewController>(platform::weakSelf(this).lock());
  auto home = KWZeltHomeViewController::initWithTVOpts(opts_, manager_, self, self);
  auto schedule = KWZeltScheduleViewController::initWithZeltOpts(opts_, manager_, self, self);
  const auto language = kwLanguageOf(*this);
  models_.push_back(
      {kwZeltUppercased(language->localizedPhrase("KESK")), KWNavigationViewController::create(home)});
  models_.push_back({kwZeltUppercased(language->localizedPhrase("ky_qk_title_schedule")),
                     KWNavigationViewController::create(schedule)});
  return models_;
}

void KWZeltViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  std::vector<std::string> titles;
  for (const auto& m : models()) titles.push_back(m.title);
  segmentControl_ = KWSegmentedControl::create(titles);
  segmentControl_->setAccessibilityIdentifier(kSegmentID);
  // Selected before the subscription below, so this first choice does not reach
  // didChangeSegment().
  segmentControl_->setSelectedSegmentIndex(0);
  auto weak = platform::weakSelf(this);
  lifetime_.add(segmentControl_->selectedSegmentIndexChanged().subscribe([weak](uint64_t) {
    if (auto self = weak.lock()) self->didChangeSegment();
  }));
  view()->addSubview(segmentControl_);
  pageContainer_ = std::make_shared<platform::ui::View>();
  pageContainer_->setClipsToBounds(true);
  view()->addSubview(pageContainer_);
  // One recognizer for each direction. This controller is their delegate, so
  // gestureRecognizerShouldReceiveTouch() can turn a touch down before either sees it. A swipe to
  // the left brings in the next page, one to the right the previous.
  for (const auto direction : {platform::ui::SwipeDirectionLeft, platform::ui::SwipeDirectionRight}) {
    auto swipe = std::make_shared<platform::ui::SwipeGestureRecognizer>();
    swipe->setDirection(direction);
    swipe->setDelegate(weak);
    swipe->addAction([weak, direction](platform::ui::GestureRecognizer&) {
      auto self = weak.lock();
      if (!self) return;
      if (direction == platform::ui::SwipeDirectionLeft)
        self->swipeToNext();
      else
        self->swipeToPrevious();
    });
    pageContainer_->addGestureRecognizer(swipe);
  }
  // Theme values other than 0 and 1 leave the background unset here.
  if (opts_.theme == 1) view()->setBackgroundColor(platform::ui::Color::fromRGBHex(0xF3F4F9));
  if (opts_.theme == 0) view()->setBackgroundColor(platform::ui::Color::fromRGBHex(0x1A1914));
  // Has to come before showPage(), which sizes the page from pageContainer_'s bounds; until this
  // call the container has no frame.
  viewDidLayoutSubviews();
  showPage(0, true, false);
  styleSegments();
}

void KWZeltViewController::styleSegments() {
  if (!segmentControl_) return;
  const auto& buttons = segmentControl_->buttons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    const bool selected = i == segmentControl_->selectedSegmentIndex();
    buttons[i]->titleLabel()->setFont(selected && (opts_.theme == 0 || opts_.theme == 1)
                                          ? KWTheme::boldFontOfSize(13)
                                          : KWTheme::fontOfSize(13));
    if (!selected) {
      buttons[i]->setTitleColor(kTint);
      buttons[i]->setBackgroundImage(KWTheme::imageForColor(platform::ui::Color::clear()));
    } else {
      buttons[i]->setBackgroundImage(KWTheme::imageForColor(kTint));
      if (opts_.theme == 1) buttons[i]->setTitleColor(platform::ui::Color::whiteColor());
      if (opts_.theme == 0) buttons[i]->setTitleColor(platform::ui::Color::fromRGBHex(0xF3F4F9));
    }
  }
}

void KWZeltViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  // Layout may run before viewDidLoad() has made the control and the container.
  if (!segmentControl_) return;
  const auto b = view()->bounds();
  const auto size = segmentControl_->intrinsicContentSize();
  const double w = std::max(size.width, 200.0), h = std::max(size.height, 28.0);
  // Centred, 5 points from the top. In a view 375 wide, a control at its minimum of 200 by 28 sits
  // at x 87.5, and the pages start at 5 + 28 + 5 = 38.
  segmentControl_->setFrame(Rect{(b.size.width - w) / 2, 5, w, h});
  const double top = segmentControl_->frame().maxY() + 5;
  pageContainer_->setFrame(
      Rect{0, top, b.size.width, std::max(0.0, b.size.height - opts_.bottomInset - top)});
  // Pages whose view is not loaded are skipped; showPage() gives them their frame when they are
  // shown.
  for (const auto& m : models_)
    if (m.viewController->isViewLoaded()) m.viewController->view()->setFrame(pageContainer_->bounds());
}

// Makes the page at index the only one in the container. An index past the end changes nothing,
// and the page already shown is not removed and added again.
void KWZeltViewController::showPage(size_t index, bool forward, bool) {
  const auto& pages = models();
  if (index >= pages.size()) return;
  lastForward_ = forward;
  if (current_ && *current_ != index) {
    auto& old = pages[*current_].viewController;
    // Removing the view between the begin and end calls lets the old page see a full disappearance
    // before it stops being a child.
    old->beginAppearanceTransition(false, false);
    old->view()->removeFromSuperview();
    old->endAppearanceTransition();
    old->removeFromParentViewController();
  }
  if (current_ == index) return;
  // Set before the control is touched below: if that change is reported back through
  // didChangeSegment(), showPage() finds the page already current and stops.
  current_ = index;
  auto& vc = pages[index].viewController;
  addChildViewController(vc);
  vc->view()->setFrame(pageContainer_->bounds());
  vc->beginAppearanceTransition(true, false);
  pageContainer_->addSubview(vc->view());
  vc->endAppearanceTransition();
  vc->didMoveToParentViewController(this);
  if (segmentControl_ && segmentControl_->selectedSegmentIndex() != index)
    segmentControl_->setSelectedSegmentIndex(index);
  styleSegments();
  // The player stays on top of both pages.
  if (videoView_ && videoView_->superview() == view().get()) view()->bringSubviewToFront(videoView_.get());
}

void KWZeltViewController::didChangeSegment() {
  const size_t i = segmentControl_->selectedSegmentIndex();
  if (i >= models().size() || !current_) return;
  const size_t c = *current_;
  // The direction follows the indexes: from 0 to 1 is forward, from 1 to 0 is backward.
  showPage(i, c < i, true);
  styleSegments();
}

bool KWZeltViewController::gestureRecognizerShouldReceiveTouch(platform::ui::GestureRecognizer&,
                                                               const platform::ui::Touch& touch) {
  // Walks from the touched view up to the container and refuses the touch at the first enabled
  // scroll view whose content is wider than itself. The half point absorbs rounding: in a
  // 375-point scroll view, content of 375.4 still lets the page turn, content of 376 does not.
  for (auto* v = touch.view(); v && v != pageContainer_.get(); v = v->superview()) {
    auto* scroll = dynamic_cast<platform::ui::ScrollView*>(v);
    if (scroll && scroll->isScrollEnabled() &&
        scroll->contentSize().width > scroll->bounds().size.width + 0.5)
      return false;
  }
  return true;
}

// Matches by address, so a controller that is not one of the pages gives no index, and then has no
// neighbours either.
std::optional<size_t> KWZeltViewController::indexOf(const platform::ui::ViewController& vc) {
  const auto& pages = models();
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i].viewController.get() == &vc) return i;
  return std::nullopt;
}

std::shared_ptr<platform::ui::ViewController> KWZeltViewController::viewControllerAfter(
    const platform::ui::ViewController& vc) {
  auto i = indexOf(vc);
  // There is no wrap-around: with two pages, index 1 gives 2 >= 2 and so no next page.
  if (!i || *i + 1 >= models().size()) return nullptr;
  return models()[*i + 1].viewController;
}

std::shared_ptr<platform::ui::ViewController> KWZeltViewController::viewControllerBefore(
    const platform::ui::ViewController& vc) {
  auto i = indexOf(vc);
  if (!i || *i == 0) return nullptr;
  return models()[*i - 1].viewController;
}

void KWZeltViewController::swipeToNext() {
  if (!current_) return;
  // The neighbour comes from models(), so indexOf() finds it and the dereference below holds.
  if (auto next = viewControllerAfter(*models()[*current_].viewController))
    showPage(*indexOf(*next), true, true);
}

void KWZeltViewController::swipeToPrevious() {
  if (!current_) return;
  if (auto prev = viewControllerBefore(*models()[*current_].viewController))
    showPage(*indexOf(*prev), false, true);
}

}  // namespace tolvan
