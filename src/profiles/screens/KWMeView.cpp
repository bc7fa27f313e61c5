/*
 * Builds the Me tab's table and keeps it current. setUp makes the table, reads the games, creates
 * the datasource around buildElements and subscribes to changes; each of those events ends in
 * refresh, which has the rows built anew. Two things are kept between builds: the game list,
 * replaced only by fetchGames, and the keys of the added rows that last answered yes. Users,
 * counts, red dots and colours are looked up during a build. The tap actions made here hold weak
 * references and look up their target when they run.
 */
#include "profiles/screens/KWMeView.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include "games/screens/KWMeGameElement.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWSession.h"
#include "notifications/KWRedDotManager.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/TableView.h"
#include "ports/KWMeForumBarSource.h"
#include "profiles/screens/KWMeForumBarElement.h"
#include "profiles/screens/KWMePhotoProfileElement.h"
#include "rx/Signal.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/ports/KWFeatureEntries.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeMe.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

// The profile services of the hub the Me tab was made with.
// Null once that hub has gone.
std::shared_ptr<const KWProfileScreenServices> meServicesOf(const std::weak_ptr<KWClientStream>& hub) {
  return kwHubProvider<KWProfileScreenServices>(hub.lock());
}

// The forums' answer to the forum bar (a port of the hub; none once it is gone).
std::shared_ptr<KWMeForumBarSource> forumBarSourceOf(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  return hub ? hub->ports().get<KWMeForumBarSource>() : nullptr;
}

}  // namespace

// setUp runs here and not in the constructor, because weakSelf and sharedSelf need a view that a
// shared pointer already owns.
std::shared_ptr<KWMeView> KWMeView::create(KWScreenContext context) {
  auto view = std::make_shared<KWMeView>(context);
  view->setUp();
  return view;
}

KWMeView::KWMeView(KWScreenContext context) : context_(std::move(context)) {}

KWMeView::~KWMeView() = default;

void KWMeView::setUp() {
  tableView_ = std::make_shared<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Plain);
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  addSubview(tableView_);
  // Must come before the first refresh, since buildElements walks games_ without fetching it. The
  // subscriptions below do not fetch again either, so a changed game list shows only after another
  // fetchGames and refresh.
  fetchGames();
  // The view owns the datasource, and the datasource keeps the builder. A strong capture would
  // close that circle and keep both alive.
  auto weak = platform::weakSelf(this);
  datasource_ = RZElementsDatasource::create(tableView_, [weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildElements(root);
  });
  datasource_->setDefaultSectionFooterHeight(10);
  datasource_->refresh();
  auto refreshOnEvent = [weak](const auto&) {
    if (auto self = weak.lock()) self->refresh();
  };
  if (auto hub = context_.lockHub()) {
    hub->didUpdateCurrentUser().subscribe(lifetime_, refreshOnEvent);
    if (const auto& redDots = hub->manager<KWRedDotManager>()) {
      // The red dots that this tab's own rows and the added rows draw. The ids are collected once,
      // so an entry whose id is empty at this moment is not followed later.
      std::vector<std::string> ids{KWRedDotManager::accountStatusRedDotID(),
                                   KWRedDotManager::fbTokenRefreshRedDotID()};
      for (const auto& entry : KWFeatureEntries::of(hub->ports())->at(KWFeatureEntry::Place::MeTab))
        if (auto id = entry->redDotID(); !id.empty()) ids.push_back(id);
      // Game dots are followed by a filter and the others by id; merged, they need one
      // subscription.
      redDots->didUpdateRedDotWithUnionOfFilters({KWRedDotManager::gameRedDotFilter()})
          .merge(redDots->didUpdateRedDotWithIDs(ids))
          .subscribe(lifetime_, refreshOnEvent);
    }
    // The forum bar's count: the poll's answer may leave the game's red dot
    // as it was (raised before, at the same time).
    if (const auto services = meServicesOf(context_.hub()))
      services->commentUnreadCountDidUpdate()
          .deliverOn(rx::Scheduler::main())
          .subscribe(lifetime_, refreshOnEvent);
  }
  // shownAddedRows_ starts empty, so the added rows are left out at first and each joins the table
  // when its entry answers yes.
  checkAddedRowsForceUpdate(false);
  kwRegisterThemeable(context_, platform::sharedSelf(this));
  configureTheme();
}

void KWMeView::fetchGames() {
  const auto services = meServicesOf(context_.hub());
  // Without the services the list becomes empty; an earlier one is not kept.
  games_ = services ? services->gamesWithPortal() : std::vector<KWMeGameItem>{};
}

void KWMeView::refresh() {
  // Does nothing while setUp has not yet made the datasource.
  if (datasource_) datasource_->refresh();
}

// force goes to the entries as it is. Without a hub nobody is asked, and the earlier answers stay.
void KWMeView::checkAddedRowsForceUpdate(bool force) {
  auto hub = context_.lockHub();
  if (!hub) return;
  auto weak = platform::weakSelf(this);
  for (const auto& entry : KWFeatureEntries::of(hub->ports())->at(KWFeatureEntry::Place::MeTab)) {
    // Each call listens for one answer per entry, so repeated calls do not pile up subscriptions
    // that stay open. The key is copied into the callback, which therefore does not need the
    // entry. A repeated yes or no leaves the set as it was, though the rows are still refreshed.
    entry->shown(force).take(1).subscribe(lifetime_, [weak, key = entry->key()](bool show) {
      auto self = weak.lock();
      if (!self) return;
      if (show)
        self->shownAddedRows_.insert(key);
      else
        self->shownAddedRows_.erase(key);
      self->refresh();
    });
  }
}

// The rows take their colours while they are built, so a new theme needs a refresh as well as the
// two backgrounds set here.
void KWMeView::configureTheme() {
  const auto& common = *kwAppThemeOf(context_)->common();
  setBackgroundColor(common.bgColor());
  tableView_->setBackgroundColor(common.tableGapColor());
  refresh();
}

void KWMeView::layoutSubviews() {
  View::layoutSubviews();
  tableView_->setFrame(bounds());
}

// Sections show in the order they are pushed, so moving a block moves its rows on screen. The hub
// is held for the length of the build, while the actions get only weakHub, as they stay with the
// rows afterwards.
void KWMeView::buildElements(RZRootElement& root) {
  auto hub = context_.lockHub();
  const auto services = kwHubProvider<KWProfileScreenServices>(hub);
  const auto& common = *kwAppThemeOf(context_)->common();
  std::weak_ptr<KWClientStream> weakHub = context_.hub();
  RZRootElement::Sections sections;

  auto profile = std::make_shared<KWMePhotoProfileElement>(context_);
  profile->flushBottomSeperator();
  // The session and user id are read at the tap, not at the build. A hub that has gone yields no
  // services, so the early return also covers the uses of h below it.
  profile->setOnTap([weakHub](RZElement&) {
    auto h = weakHub.lock();
    const auto s = kwHubProvider<KWProfileScreenServices>(h);
    if (!s) return;
    if (h->sessionType() == KWSessionTypeUser)
      s->navigateToUserProfile(h->currentUserID());
    else
      s->presentLoginViewControllerForGuest();
  });
  profile->setOnChangeTheme([weakHub](const Rect& frame) {
    if (const auto s = meServicesOf(weakHub)) s->swapThemeWithIconFrame(frame);
  });
  sections.push_back(RZSectionElement::create({profile}));
  // The sections the features draw under the profile (the payments'
  // balance), each asked anew: a feature left out adds none.
  if (hub) {
    for (const auto& added :
         KWFeatureEntries::of(hub->ports())->sectionsAt(KWFeatureSection::Place::MeTabUnderProfile))
      if (auto element = added->element()) sections.push_back(RZSectionElement::create({element}));
  }

  addForumSectionIfNeededToSections(sections);

  auto header = KWLabelElement::create(kwPhraseOf(context_, "ky_label_my_games"));
  header->setCellContentPadding({11, 15, 11, 15});
  header->setBackgroundColor(common.bgColor());
  header->setTitleColor(common.primaryLighterTextColor());
  header->setTitleFont(KWTheme::fontOfSize(12));
  header->setBorderStyle(RZElementBorderStyleBoth);
  header->flushTopSeperator();
  RZElement::Elements gameRows{header};
  // 0 means no open portal game, so outside a portal no game with another id is marked as
  // selected.
  const uint32_t portalGame = services ? services->portalGameID().value_or(0) : 0;
  auto redDotsForGames = hub ? hub->manager<KWRedDotManager>() : nullptr;
  std::weak_ptr<KWMeGameElementDelegate> delegate = platform::weakSelf(this);
  for (const auto& game : games_) {
    const bool selected = game.gameID == portalGame;
    // The open game never shows a count, even with its red dot on.
    uint64_t unread = 0;
    // The count is asked for only when the game is not the open one and its red dot is on. A game
    // with 5 unread comments but its dot off still gets 0.
    if (!selected && redDotsForGames &&
        redDotsForGames->shouldShowRedDotWithId(KWRedDotManager::gameRedDotIDForGameID(game.gameID)) &&
        services)
      unread = services->commentUnreadCountForGameID(game.gameID);
    auto row = std::make_shared<KWMeGameElement>(game, delegate, selected, unread, false);
    // The id is copied because game refers into games_, which a later fetchGames replaces while
    // the row may still be there.
    const uint32_t id = game.gameID;
    row->setOnTap([weakHub, id](RZElement&) {
      if (const auto s = meServicesOf(weakHub)) s->navigateToGameID(id);
    });
    gameRows.push_back(row);
  }
  // The header is in the list from the start, so back() is valid even without games; the call then
  // falls on the header.
  gameRows.back()->flushBottomSeperator();
  sections.push_back(RZSectionElement::create(gameRows));

  auto tint = kwAppThemeOf(context_)->me()->colorFBSettingsTint();
  auto redDots = hub ? hub->manager<KWRedDotManager>() : nullptr;
  // Captures everything by reference, so it may be used only inside this call and must not be
  // stored in a row's action.
  auto navRow = [&](const char* titleKey, const char* image, const char* key) {
    auto row = KWLabelElement::create(kwPhraseOf(context_, titleKey), std::nullopt,
                                      platform::ui::ImageAssets::shared().named(image));
    row->setKey(key);
    row->setBackgroundColor(common.bgColor());
    row->setHasNextPage(true);
    row->setCellContentPadding({13, 15, 13, 15});
    row->setIconSize(32);
    row->setIconRightPadding(12);
    row->setTitleFont(KWTheme::fontOfSize(15));
    row->setBorderStyle(RZElementBorderStyleBoth);
    row->flushTopSeperator();
    row->flushBottomSeperator();
    return row;
  };
  if (hub) {
    for (const auto& entry : KWFeatureEntries::of(hub->ports())->at(KWFeatureEntry::Place::MeTab)) {
      // Leaves out an entry that has not answered yet as well as one whose latest answer was no.
      if (!shownAddedRows_.count(entry->key())) continue;
      auto row = navRow(entry->titleKey().c_str(), entry->imageName().c_str(), entry->key().c_str());
      row->setCornerRadius(7);
      if (const auto id = entry->redDotID(); redDots && !id.empty() && redDots->shouldShowRedDotWithId(id))
        row->setShowRedDot(1);
      // The row does not keep the entry alive; once the entry has gone, a tap does nothing.
      std::weak_ptr<KWFeatureEntry> weakEntry = entry;
      row->setOnTap([weakEntry](RZElement&) {
        if (auto e = weakEntry.lock()) e->open();
      });
      sections.push_back(RZSectionElement::create({row}));
    }
  }
  auto facebook = navRow("ky_cate_name_fb", "homeslide_nav_ic_facebook", kFacebookRowKey);
  facebook->setIconApplyTint(true);
  facebook->setIconTintColor(tint);
  if (redDots && redDots->shouldShowRedDotWithId(KWRedDotManager::fbTokenRefreshRedDotID()))
    facebook->setShowRedDot(1);
  // The red dot is cleared by the tap itself, whatever comes of the connection screen. That part
  // needs only the hub and its red-dot manager, so it runs even when there are no services to
  // navigate with.
  facebook->setOnTap([weakHub](RZElement&) {
    auto h = weakHub.lock();
    if (const auto s = kwHubProvider<KWProfileScreenServices>(h)) s->navigateToFBConnect();
    if (h && h->manager<KWRedDotManager>())
      h->manager<KWRedDotManager>()->clearRedDotWithId(KWRedDotManager::fbTokenRefreshRedDotID(), true);
  });
  sections.push_back(RZSectionElement::create({facebook}));
  auto settings = navRow("ky_title_settings", "homeslide_nav_ic_setting", kSettingsRowKey);
  settings->setIconApplyTint(true);
  settings->setIconTintColor(tint);
  if (redDots && redDots->shouldShowRedDotWithId(KWRedDotManager::accountStatusRedDotID()))
    settings->setShowRedDot(1);
  settings->setOnTap([weakHub](RZElement&) {
    if (const auto s = meServicesOf(weakHub)) s->navigateToSettings();
  });
  sections.push_back(RZSectionElement::create({settings}));
  root.setSections(std::move(sections));
}

void KWMeView::addForumSectionIfNeededToSections(std::vector<std::shared_ptr<RZSectionElement>>& sections) {
  const auto services = meServicesOf(context_.hub());
  // Outside a portal the configuration of game 0 is asked for.
  const uint32_t gameID = services ? services->portalGameID().value_or(0) : 0;
  const auto source = forumBarSourceOf(context_.hub());
  const auto tabs = source ? source->forumTabsForGameID(gameID) : std::nullopt;
  // Without a source, an answer or either kind of forum, the sections stay as they were and the
  // games follow directly.
  if (!tabs || (!tabs->forum && !tabs->forumV2)) return;
  // The newer forum wins when the game has both.
  const bool v2 = tabs->forumV2.has_value();
  const KWMeForumTab tab = v2 ? *tabs->forumV2 : *tabs->forum;
  std::weak_ptr<KWClientStream> weakHub = context_.hub();
  // Makes the tap action for one list. The choice of forum and its tab are copied at the build,
  // while the source is looked up at the tap. The notifications shortcut below differs: it reads
  // the portal game when tapped.
  auto list = [weakHub, v2, tab](KWMeForumList which) {
    return [weakHub, v2, tab, which] {
      if (const auto source = forumBarSourceOf(weakHub)) source->navigateToForumList(which, v2, tab);
    };
  };
  // Taken without regard to the red dot, unlike the counts in the game rows. Without services it
  // is 0, which hides the badge.
  const uint64_t unread = services ? services->commentUnreadCountForGameID(gameID) : 0;
  std::vector<KWMeForumBarItem> items{
      {"me_nav_ic_essay", kwPhraseOf(context_, "ky_me_articles"), list(KWMeForumList::MyThreads)},
      {"me_nav_ic_follow", kwPhraseOf(context_, "ky_following_users"), list(KWMeForumList::Followed)},
      {"me_nav_ic_notification", kwPhraseOf(context_, "ky_comment_notifs"), unread,
       [weakHub] {
         // The portal game at the time of the tap.
         if (const auto s = meServicesOf(weakHub)) s->navigateToCommentNotif(s->portalGameID().value_or(0));
       }},
      {"me_nav_ic_collection", kwPhraseOf(context_, "ky_favorites"), list(KWMeForumList::Favorites)}};
  auto bar = std::make_shared<KWMeForumBarElement>(std::move(items));
  bar->setKey(kForumRowKey);
  bar->setBorderStyle(RZElementBorderStyleBoth);
  bar->flushTopSeperator();
  bar->flushBottomSeperator();
  sections.push_back(RZSectionElement::create({bar}));
}

void KWMeView::meGameElementDidTapInstall(KWMeGameElement& element) {
  const auto& game = element.game();
  const auto services = meServicesOf(context_.hub());
  if (!services) return;
  // Both conditions must hold for openGame. A game with clientType 1 in test mode goes to the
  // portal, like one with another clientType.
  if (game.clientType == 1 && !game.testMode)
    services->openGame(game);
  else
    services->navigateToGameID(game.gameID);
}

// The constructor has already made the inner view through KWMeView::create, so me_ is fully set up
// when it is added here.
std::shared_ptr<KWMeViewWrapper> KWMeViewWrapper::create(KWScreenContext context) {
  auto wrapper = std::make_shared<KWMeViewWrapper>(context);
  wrapper->addSubview(wrapper->me_);
  return wrapper;
}

KWMeViewWrapper::KWMeViewWrapper(KWScreenContext context) : me_(KWMeView::create(context)) {}

void KWMeViewWrapper::layoutSubviews() {
  View::layoutSubviews();
  me_->setFrame(bounds());
}

}  // namespace tolvan
