/*
 * Runs a page with a themed bar on top, six tabs at the bottom and native views between them.
 * viewDidLoad builds the bars, the live entry and the live-match view; the other content views
 * come from the factory when selectTab first needs them, and are hidden rather than destroyed on a
 * tab change. selectTab ends by restyling through configureTheme and asking for layout, where
 * viewDidLayoutSubviews places the views and runs the view-cycle hook a new tournament or forum
 * view is waiting for. resetWithGameID discards the tournament and lucky-draw views so that they
 * are made again for the new game.
 */
#include "ui/placeholders/KWReactGameDetailViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WeakSelf.h"
#include "ui/language/KWLanguage.h"
#include "ui/placeholders/KWRCTViewCycle.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

namespace {
std::string pageTitle(uint32_t gameID) {
  return "Game " + std::to_string(gameID);
}
}  // namespace

// The title is built from the parameter because gameID_ is not initialised until after the base
// class.
KWReactGameDetailViewController::KWReactGameDetailViewController(uint32_t gameID,
                                                                 NativeViewFactory nativeViews,
                                                                 KWThemedNavigationBarServices bar)
    : KWPlaceholderViewController("KWReactGameDetailViewController", pageTitle(gameID)),
      gameID_(gameID),
      nativeViews_(std::move(nativeViews)),
      barServices_(std::move(bar)) {}

KWReactGameDetailViewController::~KWReactGameDetailViewController() = default;

void KWReactGameDetailViewController::viewDidLoad() {
  KWPlaceholderViewController::viewDidLoad();
  navBar_ = KWThemedNavigationBar::create(barServices_);
  view()->addSubview(navBar_);
  navBar_->setUpContraintsWithViewController(*this);
  navBar_->setTitle(title());
  navBar_->addChatBtn();

  // configureTheme and viewDidLayoutSubviews take a set tabBar_ as the sign that all six tabs
  // exist, so nothing between here and the last makeTab call may run them.
  tabBar_ = std::make_shared<platform::ui::View>();
  view()->addSubview(tabBar_);
  // The page owns its buttons, so a strong capture in their handlers would keep the page alive
  // through itself.
  auto weak = platform::ui::weakSelf(this);
  // The index given here must match the rows of tabImages_ and the tabs arrays in configureTheme
  // and viewDidLayoutSubviews. The tap handler copies weak and tab, as it outlives this lambda and
  // its captured references.
  auto makeTab = [&](const char* phrase, const char* id, int tab) {
    auto button = platform::ui::Button::make();
    button->setTitle(localizedPhraseForKey(phrase));
    button->setAccessibilityIdentifier(id);
    // The title under the tab's icon, as a tab bar shows them.
    button->titleLabel()->setFont(KWTheme::fontOfSize(10));
    // The title sits at the bottom to leave room for the icon: in the 49-high button the icon
    // takes 5 to 30 and the title ends at 45.
    button->setContentVerticalAlignment(platform::ui::ControlContentVerticalAlignment::Bottom);
    button->setContentEdgeInsets({0, 0, 4, 0});
    tabIcons_[tab] = std::make_shared<platform::ui::ImageView>();
    // The icon lies over the button as a sibling, so it must let touches through to it.
    tabIcons_[tab]->setUserInteractionEnabled(false);
    tabIcons_[tab]->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
    button->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak, tab](platform::ui::Control&) {
      if (auto self = weak.lock()) self->selectTab(tab);
    });
    tabBar_->addSubview(button);
    tabBar_->addSubview(tabIcons_[tab]);
    return button;
  };
  auto& assets = platform::ui::ImageAssets::shared();
  tabImages_[0][0] = assets.named("tabIcon_home");
  tabImages_[0][1] = assets.named("tabIcon_home_press");
  tabImages_[1][0] = assets.named("tabIcon_me");
  tabImages_[1][1] = assets.named("tabIcon_me_press");
  tabImages_[2][0] = assets.named("tabIcon_video");
  tabImages_[2][1] = assets.named("tabIcon_video_press");
  tabImages_[3][0] = assets.named("tabIcon_tournament");
  tabImages_[3][1] = assets.named("tabIcon_tournament_press");
  tabImages_[4][0] = assets.named("tabIcon_luckydraw");
  tabImages_[4][1] = assets.named("tabIcon_luckydraw_press");
  tabImages_[5][0] = assets.named("tabIcon_forum");
  tabImages_[5][1] = assets.named("tabIcon_forum_press");
  homeTab_ = makeTab("ky_tab_home", kHomeTabID, 0);
  meTab_ = makeTab("ky_tab_me", kMeTabID, 1);
  videoTab_ = makeTab("ky_tab_video", kVideoTabID, 2);
  tournamentTab_ = makeTab("ky_tab_tournament", kTournamentTabID, 3);
  luckyDrawTab_ = makeTab("ky_tab_luckydraw", kLuckyDrawTabID, 4);
  forumTab_ = makeTab("ky_tab_forum", kForumTabID, 5);
  liveEntry_ = std::make_shared<platform::ui::Button>(platform::ui::ButtonType::Custom);
  liveEntry_->setAccessibilityIdentifier(kLiveEntryID);
  liveEntry_->setTitle(localizedPhraseForKey("ky_live_entry"));
  liveEntry_->setTitleColor(platform::ui::Color::whiteColor());
  liveEntry_->setBackgroundColor(platform::ui::Color::fromRGBHex(0xe72f2f));
  // Half of the button's height of 36, which makes its ends round.
  liveEntry_->layer()->setCornerRadius(18);
  const auto b = view()->bounds();
  // Centred across and 60 below the middle: in a view of 400 by 800 the origin is (140, 460).
  liveEntry_->setFrame({{(b.size.width - 120) / 2, b.size.height / 2 + 60}, {120, 36}});
  liveEntry_->setAutoresizingMask(
      platform::ui::AutoresizingFlexibleLeftMargin | platform::ui::AutoresizingFlexibleRightMargin |
      platform::ui::AutoresizingFlexibleTopMargin | platform::ui::AutoresizingFlexibleBottomMargin);
  // An action set before the view loaded found no button to show, so its effect is applied here.
  liveEntry_->setHidden(!liveEntryAction_);
  liveEntryTap_ =
      liveEntry_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
        // The action is looked up at each tap, so setLiveEntryAction can replace it without
        // registering a new handler.
        auto self = weak.lock();
        if (self && self->liveEntryAction_) self->liveEntryAction_();
      });
  view()->addSubview(liveEntry_);
  // Home is the initial tab, so its view is made now and not in selectTab. An empty factory or a
  // null result just leaves the page without it.
  if (nativeViews_) liveMatchView_ = nativeViews_(kLiveMatchViewName);
  if (liveMatchView_) view()->addSubview(liveMatchView_);
  // The base viewDidLoad has already called configureTheme, but before there were any tabs to
  // style.
  configureTheme();
}

void KWReactGameDetailViewController::selectTab(int tab) {
  // Read before selectedTab_ changes, so that tapping the tab already shown does not run the hook
  // again.
  const bool wasTournaments = selectedTab_ == 3;
  const bool wasForum = selectedTab_ == 5;
  // An index outside 0 to 5 selects home: both -1 and 6 become 0.
  selectedTab_ = tab >= 1 && tab < kTabCount ? tab : 0;
  // The test is on the view itself, so if the factory returns null it is asked again at the tab's
  // next selection. The other tabs follow the same pattern.
  if (selectedTab_ == 1 && !meView_ && nativeViews_) {
    meView_ = nativeViews_(kMeViewName);
    if (meView_) view()->addSubview(meView_);
  }
  if (selectedTab_ == 2 && !videoView_ && nativeViews_) {
    videoView_ = nativeViews_(kVideoViewName);
    if (videoView_) view()->addSubview(videoView_);
  }
  bool tournamentViewIsNew = false;
  if (selectedTab_ == 3 && !tournamentView_ && nativeViews_) {
    tournamentView_ = nativeViews_(kTournamentViewName);
    if (tournamentView_) view()->addSubview(tournamentView_);
    tournamentViewIsNew = tournamentView_ != nullptr;
  }
  if (selectedTab_ == 4 && !luckyDrawView_ && nativeViews_) {
    luckyDrawView_ = nativeViews_(kLuckyDrawViewName);
    if (luckyDrawView_) view()->addSubview(luckyDrawView_);
  }
  bool forumViewIsNew = false;
  if (selectedTab_ == 5 && !forumView_ && nativeViews_) {
    // A game whose portal has a Forum V2 tab shows the newer forum; others the older one.
    forumView_ = nativeViews_(kForumV2ViewName);
    if (!forumView_) forumView_ = nativeViews_(kForumViewName);
    if (forumView_) view()->addSubview(forumView_);
    forumViewIsNew = forumView_ != nullptr;
  }
  // Views not made yet are skipped; of the others, just the selected tab's one stays visible.
  if (forumView_) forumView_->setHidden(selectedTab_ != 5);
  if (liveMatchView_) liveMatchView_->setHidden(selectedTab_ != 0);
  if (luckyDrawView_) luckyDrawView_->setHidden(selectedTab_ != 4);
  if (meView_) meView_->setHidden(selectedTab_ != 1);
  if (videoView_) videoView_->setHidden(selectedTab_ != 2);
  if (tournamentView_) tournamentView_->setHidden(selectedTab_ != 3);
  // The host's view cycle: a new view hears it at its first layout, a shown
  // one when its tab turns selected.
  if (selectedTab_ == 3 && tournamentViewIsNew) tournamentCycleAtLayout_ = true;
  // Going from 0 to 3 for the first time makes the view and defers the hook to layout; leaving and
  // coming back to 3 later runs it here; 3 to 3 does neither.
  if (selectedTab_ == 3 && !tournamentViewIsNew && !wasTournaments && tournamentView_)
    kwRCTViewWillAppear(*tournamentView_);
  if (selectedTab_ == 5 && forumViewIsNew) forumCycleAtLayout_ = true;
  if (selectedTab_ == 5 && !forumViewIsNew && !wasForum && forumView_) kwRCTViewWillAppear(*forumView_);
  configureTheme();
  // A view made above has no frame until viewDidLayoutSubviews gives it one.
  view()->setNeedsLayout();
}

void KWReactGameDetailViewController::configureTheme() {
  KWPlaceholderViewController::configureTheme();
  // The base viewDidLoad reaches this override before the tab bar is built.
  if (!tabBar_) return;
  const auto& common = *currentAppTheme()->common();
  tabBar_->setBackgroundColor(common.bgColor());
  // Ordered by tab index, not by position on screen, since the loop compares i with selectedTab_
  // and uses it for the icons.
  platform::ui::Button* tabs[] = {homeTab_.get(),       meTab_.get(),        videoTab_.get(),
                                  tournamentTab_.get(), luckyDrawTab_.get(), forumTab_.get()};
  // The selected tab in the app's red with its filled icon, the others grey.
  const auto& appearance = KWTheme::appearance();
  for (int i = 0; i < kTabCount; ++i) {
    auto* tab = tabs[i];
    const bool selected = i == selectedTab_;
    tab->setTitleColor(selected ? appearance.tabItemSelectedTitleColor : appearance.tabItemNormalTitleColor);
    tab->setSelected(selected);
    tabIcons_[i]->setImage(tabImages_[i][selected ? 1 : 0]);
  }
}

void KWReactGameDetailViewController::viewDidLayoutSubviews() {
  KWPlaceholderViewController::viewDidLayoutSubviews();
  if (!tabBar_) return;
  const auto b = view()->bounds();
  const double bottom = view()->safeAreaInsets().bottom;
  // With a height of 800 and a bottom inset of 34 the bar starts at 717 and is 83 high; the
  // buttons use its upper 49 and stay clear of the inset.
  const double barTop = b.size.height - bottom - kTabBarHeight;
  tabBar_->setFrame(platform::ui::Rect{0, barTop, b.size.width, kTabBarHeight + bottom});
  // Holds one sixth of the width, as kTabCount is 6: 65 for a width of 390.
  const double quarter = b.size.width / kTabCount;
  homeTab_->setFrame(platform::ui::Rect{0, 0, quarter, kTabBarHeight});
  // Screen order differs from index order: forum, index 5, comes second and Me, index 1, comes
  // last.
  forumTab_->setFrame(platform::ui::Rect{quarter, 0, quarter, kTabBarHeight});
  videoTab_->setFrame(platform::ui::Rect{2 * quarter, 0, quarter, kTabBarHeight});
  tournamentTab_->setFrame(platform::ui::Rect{3 * quarter, 0, quarter, kTabBarHeight});
  luckyDrawTab_->setFrame(platform::ui::Rect{4 * quarter, 0, quarter, kTabBarHeight});
  meTab_->setFrame(platform::ui::Rect{5 * quarter, 0, quarter, kTabBarHeight});
  platform::ui::Button* tabs[] = {homeTab_.get(),       meTab_.get(),        videoTab_.get(),
                                  tournamentTab_.get(), luckyDrawTab_.get(), forumTab_.get()};
  for (int i = 0; i < kTabCount; ++i) {
    const auto f = tabs[i]->frame();
    // Centres the icon on its button: one spanning 65 to 130 has its middle at 97.5, so the icon
    // starts at 85.
    tabIcons_[i]->setFrame(platform::ui::Rect{f.midX() - kTabIconSide / 2, 5, kTabIconSide, kTabIconSide});
  }
  const double top = navBar_ ? navBar_->frame().maxY() : 0;
  // Content fills the space between the two bars; the height is held at zero when the view is too
  // short for both.
  for (auto* content :
       {meView_.get(), videoView_.get(), tournamentView_.get(), luckyDrawView_.get(), forumView_.get()})
    if (content) content->setFrame(platform::ui::Rect{0, top, b.size.width, std::max(0.0, barTop - top)});
  if (liveMatchView_)
    liveMatchView_->setFrame(platform::ui::Rect{0, top + 12, b.size.width, kLiveMatchHeight});
  // The flag is cleared first so that a layout pass started from within cannot enter this block
  // again. The view has its frame by now, and layoutIfNeeded settles its subviews before the hook
  // runs.
  if (tournamentCycleAtLayout_ && tournamentView_ && selectedTab_ == 3) {
    tournamentCycleAtLayout_ = false;
    tournamentView_->layoutIfNeeded();
    kwRCTViewWillAppear(*tournamentView_);
  }
  if (forumCycleAtLayout_ && forumView_ && selectedTab_ == 5) {
    forumCycleAtLayout_ = false;
    forumView_->layoutIfNeeded();
    kwRCTViewWillAppear(*forumView_);
  }
}

// An empty function removes the action and hides the button.
void KWReactGameDetailViewController::setLiveEntryAction(std::function<void()> action) {
  liveEntryAction_ = std::move(action);
  if (liveEntry_) liveEntry_->setHidden(!liveEntryAction_);
}

void KWReactGameDetailViewController::resetWithGameID(uint32_t gameID) {
  // gameID_ is updated before selectTab is called, so a factory that reads gameID() sees the new
  // game. With the same ID the existing views are kept.
  const bool changed = gameID != gameID_;
  gameID_ = gameID;
  // The tournaments tab shows the page's game: a new game makes its view anew.
  if (changed && tournamentView_) {
    tournamentView_->removeFromSuperview();
    tournamentView_.reset();
    // Selecting the current tab again makes the view at once; if another tab is shown, it waits
    // for the next selection.
    if (selectedTab_ == 3) selectTab(3);
  }
  if (changed && luckyDrawView_) {
    luckyDrawView_->removeFromSuperview();
    luckyDrawView_.reset();
    if (selectedTab_ == 4) selectTab(4);
  }
  setTitle(pageTitle(gameID));
  // The bar was given its own title in viewDidLoad, so it has to be told as well.
  if (navBar_) navBar_->setTitle(title());
}

}  // namespace tolvan
