/*
 * Shows one user's forum figures and game record, with a bar for adding them as a buddy. start()
 * takes what the cache holds and asks for a fresh profile, which comes in through takeProfile();
 * the header's game chooser reports back through the delegate methods. These paths meet in
 * updateSelectedGameProfile(), which finds the chosen game's entry and refreshes the datasource,
 * and that calls buildRows(). start() has to run before viewDidLoad(), or the header is never
 * added to the view. Callbacks hold the screen weakly and other screens are reached through the
 * navigation port, so a closed screen or a missing hub turns them into no-ops.
 */
#include "forumv2/profile/ForumProfileViewController.h"

#include <cmath>
#include <cstdio>

#include "config/KWLandingViewManager.h"
#include "contacts/KWBuddyManager.h"
#include "forumv2/ForumProfileManager.h"
#include "forumv2/profile/KWForumV2ProfileNavigation.h"
#include "hub/KWClientStream.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "store/KWStoreObserver.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWInputAlertViewController.h"
#include "ui/views/ViewHud.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

constexpr int kSessionTypeUser = 1;
constexpr uint32_t kErrorRequestStrangerBlocked = 128;
// Equal to the error code above only by coincidence; the two can change separately.
constexpr size_t kRequestMessageLimit = 128;

std::shared_ptr<KWLabelElement> statRow(const KWScreenContext& context, const char* phrase, std::string value,
                                        const char* icon) {
  auto row = KWLabelElement::create(kwPhraseOf(context, phrase), std::move(value),
                                    platform::ui::ImageAssets::shared().named(icon));
  row->setCellContentPadding({16, 15, 16, 15});
  row->setIconSize(21);
  row->setIconRightPadding(12);
  row->setTitleFont(KWTheme::fontOfSize(15));
  // The colour is read while the row is built, so a theme change shows only after the rows are
  // built again.
  if (auto theme = kwAppThemeOf(context)) row->setSubTitleColor(theme->common()->primaryTextColor());
  return row;
}

std::shared_ptr<KWLabelElement> headRow(const KWScreenContext& context, std::string title,
                                        std::optional<std::string> subtitle) {
  auto row = KWLabelElement::create(std::move(title), std::move(subtitle));
  row->setCellContentPadding({11, 15, 11, 15});
  row->setTitleFont(KWTheme::fontOfSize(12));
  row->setSubTitleFont(KWTheme::fontOfSize(12));
  if (auto theme = kwAppThemeOf(context)) row->setTitleColor(theme->common()->primaryLighterTextColor());
  return row;
}

}  // namespace

// Rounds to tenths before formatting, so halves go away from zero: 53.25 becomes 532.5, then 533,
// then "53.3%".
std::string ForumProfileViewController::winRateText(double winRate) {
  const double rounded = std::round(winRate * 10) / 10;
  char text[64];
  // std::round keeps the sign of a tiny negative, so -0.04 would print as "-0.0%"; comparing with
  // zero catches that and prints "0.0%".
  std::snprintf(text, sizeof text, "%.1f%%", rounded == 0 ? 0.0 : rounded);
  return text;
}

// Only the refusal of strangers gets a text naming the user; other errors share the general one.
// The name falls back to the number, say "10007", while no profile is known, and without a
// language the result is the bare phrase key or the bare name.
std::string ForumProfileViewController::addBuddyFailureText(const std::shared_ptr<KWLanguage>& language,
                                                            const platform::Error& error,
                                                            const std::optional<ForumProfile>& profile,
                                                            uint64_t userID) {
  if (!isTCPErrorOfErrorCode(error, kErrorRequestStrangerBlocked))
    return language ? language->localizedPhrase("hud_action_failed") : "hud_action_failed";
  const std::string name = profile ? profile->userProfile.username : std::to_string(userID);
  return language ? language->localizedFormat("ky_user_blocked_stranger_request", {name}) : name;
}

std::shared_ptr<ForumProfileViewController> ForumProfileViewController::create(KWScreenContext context,
                                                                               uint64_t userID) {
  return KWViewController::make<ForumProfileViewController>(std::move(context), userID);
}

// The views exist from here on, before the screen's view is loaded, because
// updateSelectedGameProfile() already touches the table during start().
ForumProfileViewController::ForumProfileViewController(KWScreenContext context, uint64_t userID)
    : context_(std::move(context)), userID_(userID) {
  tableViewDivider_ = std::make_shared<platform::ui::View>();
  tableView_ = std::make_shared<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Plain);
  addBuddyDivider_ = std::make_shared<platform::ui::View>();
  addBuddyView_ = std::make_shared<platform::ui::View>();
  btnAddBuddy_ = platform::ui::Button::make();
}

ForumProfileViewController::~ForumProfileViewController() = default;

// Null when the hub is gone or the port is not registered; callers take that as nothing to do.
// has() is asked first so that get() is only called for a registered port.
std::shared_ptr<KWForumV2ProfileNavigation> ForumProfileViewController::navigation() const {
  auto hub = context_.lockHub();
  if (!hub || !hub->ports().has<KWForumV2ProfileNavigation>()) return nullptr;
  return hub->ports().get<KWForumV2ProfileNavigation>();
}

void ForumProfileViewController::start() {
  auto hub = context_.lockHub();
  const bool userSession = hub && hub->sessionType() == kSessionTypeUser;
  if (userSession && hub->manager<KWUserManager>())
    user_ = hub->manager<KWUserManager>()->userVMForUserID(userID_);
  auto manager = hub ? hub->manager<ForumProfileManager>() : nullptr;
  // A cached profile fills the header and rows at once; without one the rows show zeros until the
  // fetch answers.
  if (manager) profile_ = manager->cachedProfile(userID_);
  auto nav = navigation();
  // The portal's game wins even if the user has no entry for it. Only outside a portal does the
  // first game of the profile count, and with no profile yet the choice stays open for
  // takeProfile().
  selectedGame_ = nav ? nav->portalGameID() : std::nullopt;
  if (!selectedGame_ && profile_ && !profile_->gameProfileArr.empty())
    selectedGame_ = profile_->gameProfileArr.front().gameID;
  updateSelectedGameProfile();
  auto weak = platform::weakSelf(this);
  // 0 stands for no game chosen yet; takeProfile() hands over the real one through
  // setInitialGame().
  profileHeader_ = ForumProfileHeader::create(context_, userID_, selectedGame_.value_or(0),
                                              std::weak_ptr<ForumProfileHeaderDelegate>(weak));
  profileHeader_->updateProfile(profile_);
  if (manager) {
    // A failed fetch is passed over in silence, so the cached figures or the zeros stay on screen.
    fetch_ = manager->fetchProfile(userID_).start({[weak](const ForumProfile& profile) {
                                                     if (auto self = weak.lock()) self->takeProfile(profile);
                                                   },
                                                   [](const platform::Error&) {}});
  }
  if (userSession && hub->moxStorage()) {
    // Needed for the add-buddy bar, which depends on the user's stored record. The subscription is
    // bound to lifetime_, and the weak reference keeps it from holding the screen.
    hub->moxStorage()->observer().notifUser().subscribe(lifetime_, [weak](const KWIDChangeSet& changes) {
      auto self = weak.lock();
      if (!self) return;
      std::vector<uint64_t> ids;
      // The kind of change is dropped, since userRecordsChanged() only asks whether this user's id
      // is among them.
      for (const auto& [kind, objects] : changes)
        for (const auto& [id, object] : objects) ids.push_back(id);
      self->userRecordsChanged(ids);
    });
  }
}

void ForumProfileViewController::takeProfile(const std::optional<ForumProfile>& profile) {
  profile_ = profile;
  // Outside a portal the first game of the first profile known is the one shown.
  if (!selectedGame_ && profile_ && !profile_->gameProfileArr.empty()) {
    // Only an empty selection is filled, so a portal's game, or one picked while the fetch was
    // running, survives the answer.
    selectedGame_ = profile_->gameProfileArr.front().gameID;
    if (profileHeader_) profileHeader_->setInitialGame(*selectedGame_);
  }
  if (profileHeader_) profileHeader_->updateProfile(profile_);
  updateSelectedGameProfile();
}

void ForumProfileViewController::updateSelectedGameProfile() {
  // Cleared first, so a game missing from the new profile shows zeros and not the figures of the
  // game before.
  selectedGameProfile_.reset();
  if (profile_ && selectedGame_) {
    // There is no break, so the last entry with the id wins: of entries 7, 8, 7 the third is used
    // for game 7.
    for (const auto& game : profile_->gameProfileArr)
      if (game.gameID == *selectedGame_) selectedGameProfile_ = game;
    // The datasource does not exist until viewDidLoad(), and start() gets here before that.
    if (datasource_) datasource_->refresh();
    // Back to the top of the table (the rows of another game start there).
    if (tableView_) tableView_->setContentOffset({0, 0}, true);
    return;
  }
  // Reached without a profile or a chosen game: the rows fall back to zeros and the scroll
  // position is left alone.
  if (datasource_) datasource_->refresh();
}

void ForumProfileViewController::userRecordsChanged(const std::vector<uint64_t>& ids) {
  if (std::find(ids.begin(), ids.end(), userID_) == ids.end()) return;
  auto hub = context_.lockHub();
  if (hub && hub->manager<KWUserManager>())
    if (auto fresh = hub->manager<KWUserManager>()->userVMForUserID(userID_)) user_ = fresh;
  // The bar's visibility is decided during layout, so a new layout is what shows or hides it after
  // a buddy change.
  if (isViewLoaded()) view()->setNeedsLayout();
}

platform::ui::StatusBarStyle ForumProfileViewController::preferredStatusBarStyle() const {
  return platform::ui::StatusBarStyle::LightContent;
}

void ForumProfileViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  // The screen owns the datasource, which keeps this callback; a strong reference would be a cycle
  // and neither would be freed.
  datasource_ = RZElementsDatasource::create(tableView_, [weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildRows(root);
  });
  if (profileHeader_) view()->addSubview(profileHeader_);
  view()->addSubview(tableViewDivider_);
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  view()->addSubview(tableView_);
  view()->addSubview(addBuddyDivider_);
  view()->addSubview(addBuddyView_);
  addBuddyView_->addSubview(btnAddBuddy_);
  btnAddBuddy_->setTitle(kwPhraseOf(context_, "ky_action_add_buddy"));
  btnAddBuddy_->setAccessibilityLabel(kwPhraseOf(context_, "ky_action_add_buddy"));
  btnAddBuddy_->setAccessibilityIdentifier(kAddBuddyButtonID);
  addBuddyTap_ = btnAddBuddy_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto self = weak.lock()) self->didTapAddBuddy();
  });
  KWThemeRoundActionButton::themeActionButton(*btnAddBuddy_);
  configureTheme();
  viewWillLayoutSubviews();
  // configureTheme() returns before its own refresh when there is no theme, so the rows are built
  // here in either case.
  datasource_->refresh();
}

// An unknown user record counts as not a buddy, so a guest, for whom start() loads none, still
// sees the bar on someone else's profile. Without a hub the bar is shown too, but a tap on it does
// nothing.
bool ForumProfileViewController::isAddBuddyBarShown() const {
  auto hub = context_.lockHub();
  const bool someoneElse = !hub || hub->currentUserID() != userID_;
  return someoneElse && (!user_ || !user_->isBuddy);
}

void ForumProfileViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const Rect b = view()->bounds();
  const double W = b.width(), H = b.height();
  const double px = KWTheme::pixel();
  const double headerH = ForumProfileHeader::forumProfileHeaderTitleBarHeight();
  if (profileHeader_) profileHeader_->setFrame(Rect{0, 0, W, headerH});
  tableViewDivider_->setFrame(Rect{0, headerH + 10, W, px});
  const double buttonH = KWThemeRoundActionButton::actionButtonHeight();
  const bool shown = isAddBuddyBarShown();
  // The safe area is added only when the bar is shown, below the button, so the bar's background
  // reaches the bottom edge.
  const double barH = kBarPadding + buttonH + kBarPadding + (shown ? view()->safeAreaInsets().bottom : 0);
  // Worked upwards from the bottom: with H 667, a 44-high button, padding 15, no inset and a pixel
  // of 0.5, the bar is 74 high, the divider sits at 592.5 and the bar at 593. When hidden, the
  // divider goes to H, just out of sight, and the table gets the space.
  const double dividerY = shown ? H - barH - px : H;
  addBuddyDivider_->setFrame(Rect{0, dividerY, W, px});
  addBuddyView_->setFrame(Rect{0, dividerY + px, W, barH});
  addBuddyView_->setHidden(!shown);
  btnAddBuddy_->setFrame(Rect{kBarPadding, kBarPadding, std::max(0.0, W - 2 * kBarPadding), buttonH});
  const double tableY = tableViewDivider_->frame().maxY();
  // The table fills what is left between the two dividers, and never less than zero in a very low
  // view.
  tableView_->setFrame(Rect{0, tableY, W, std::max(0.0, dividerY - tableY)});
}

void ForumProfileViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = kwThemesOf(context_)->app();
  // A theme can be applied before the view is loaded; viewDidLoad() calls this again once there is
  // something to colour.
  if (!theme || !isViewLoaded()) return;
  const auto& common = *theme->common();
  view()->setBackgroundColor(common.tableGapColor());
  tableViewDivider_->setBackgroundColor(common.cellSeparatorColor());
  addBuddyDivider_->setBackgroundColor(common.cellSeparatorColor());
  tableView_->setBackgroundColor(common.bgColor());
  addBuddyView_->setBackgroundColor(common.bgColor());
  // Rows carry colours from when they were built, so they have to be made again for the new theme.
  if (datasource_) datasource_->refresh();
}

// Builds the whole table anew at each refresh from selectedGameProfile_. The forum section is
// always there, with zeros if need be; the record section needs the game's own figures.
void ForumProfileViewController::buildRows(RZRootElement& root) {
  std::vector<std::shared_ptr<RZSectionElement>> sections;
  // The conditional makes a copy of the optional, which this reference keeps alive until the
  // method ends; it does not point into selectedGameProfile_.
  const auto& forum = selectedGameProfile_ ? selectedGameProfile_->forumStats : std::nullopt;
  RZElement::Elements first;
  auto head = headRow(context_, kwPhraseOf(context_, "ky_forum_stats"), std::nullopt);
  head->setBorderStyle(2);
  first.push_back(head);
  auto threads =
      statRow(context_, "ky_threads", std::to_string(forum ? forum->threads : 0), "profile_forum_ic_notice");
  // The mark and the tap are set even when there are no forum figures; openUserThreads() then
  // decides that the tap leads nowhere.
  threads->setHasNextPage(true);
  auto weak = platform::weakSelf(this);
  threads->setOnTap([weak](RZElement&) {
    if (auto self = weak.lock()) self->openUserThreads();
  });
  first.push_back(threads);
  for (auto [phrase, value, icon] :
       {std::tuple{"ky_posts", forum ? forum->posts : 0, "profile_forum_ic_message"},
        std::tuple{"ky_likes", forum ? forum->likedCount : 0, "profile_forum_ic_like"}}) {
    auto row = statRow(context_, phrase, std::to_string(value), icon);
    auto padding = row->cellContentPadding();
    // These two rows lead nowhere and get 40 in place of the usual 15, the room that the threads
    // row gives to its next-page mark.
    padding.right = 40;
    row->setCellContentPadding(padding);
    first.push_back(row);
  }
  sections.push_back(RZSectionElement::create(first));

  if (selectedGameProfile_ && selectedGameProfile_->gameStats) {
    const auto& game = *selectedGameProfile_->gameStats;
    RZElement::Elements rows;
    // The heading is added before any field is looked at, so a game that sent only a name still
    // gets a section of one row.
    rows.push_back(headRow(context_, selectedGameProfile_->gameName, "ID: " + game.username));
    // The win rate comes as a number while the other fields are text; converting it here lets the
    // loop below treat them alike.
    const std::optional<std::string> winRate =
        game.winRate ? std::optional<std::string>(winRateText(*game.winRate)) : std::nullopt;
    // The entries hold pointers to the optionals in game and to the local winRate, so the list
    // must not outlive this block. Its order is the order of the rows.
    const std::tuple<const char*, const std::optional<std::string>*, const char*> fields[] = {
        {"ky_label_level", &game.level, "profile_forum_ic_level"},
        {"ky_label_rank", &game.rank, "profile_forum_ic_pw"},
        {"ky_title_games", &game.matchCount, "profile_forum_ic_cs"},
        {"ky_skill_level", &game.skillLevel, "profile_forum_ic_zlz"},
        {"ky_win_rate", &winRate, "profile_forum_ic_winning"},
        {"ky_mvp", &game.mvpCount, "profile_forum_ic_mvp"},
        {"ky_kills", &game.killCount, "profile_forum_ic_fight"},
        {"ky_assists", &game.assistCount, "profile_forum_ic_zg"},
    };
    // The service's record page opens only as a web page: any other scheme
    // (a script, a file, another app) leaves the rows without a page.
    std::optional<std::string> record;
    // An address that does not parse or has no host is turned away as well.
    if (game.redirectURL)
      if (auto parsed = platform::URL::parse(*game.redirectURL);
          parsed && (parsed->scheme() == "http" || parsed->scheme() == "https") && !parsed->host().empty())
        record = game.redirectURL;
    for (const auto& [phrase, value, icon] : fields) {
      // Skips a field the game did not send. One sent as an empty text still gets its row.
      if (!*value) continue;
      auto row = statRow(context_, phrase, **value, icon);
      if (record) {
        row->setHasNextPage(true);
        // The address is copied into the callback, because record is a local and the tap comes
        // long after this method has returned.
        row->setOnTap([weak, url = *record](RZElement&) {
          auto self = weak.lock();
          auto nav = self ? self->navigation() : nullptr;
          if (nav) kw_subscribeEmpty(nav->navigateToWebViewControllerWithURL(url));
        });
      }
      rows.push_back(row);
    }
    sections.push_back(RZSectionElement::create(rows));
  }
  root.setSections(sections);
}

void ForumProfileViewController::openUserThreads() {
  // Without forum figures there is no forum id to open, so the tap is dropped even though the row
  // looks active.
  if (!profile_ || !selectedGameProfile_ || !selectedGameProfile_->forumStats) return;
  auto user = makeForumUser(profile_->userProfile);
  // The id this screen was opened with takes the place of whatever the profile's record gave.
  user.uid = userID_;
  if (auto nav = navigation())
    kw_subscribeEmpty(
        nav->navigateToForumV2UserThreadsWithForumID(selectedGameProfile_->forumStats->forumID, user));
}

// Splits on the session: a guest is sent to the login, a signed-in user is asked for a message,
// and only the alert's OK sends the request.
void ForumProfileViewController::didTapAddBuddy() {
  auto hub = context_.lockHub();
  if (!hub) return;
  if (hub->sessionType() != kSessionTypeUser) {
    // After the guest signs in, this profile opens again.
    if (auto landing = hub->manager<KWLandingViewManager>()) {
      // The block captures the hub weakly and the id by value, not this screen, which may be
      // closed by the time the login is done. It is set before the login is presented so that it
      // is waiting when the guest signs in.
      std::weak_ptr<KWClientStream> weakHub = context_.hub();
      const uint64_t userID = userID_;
      landing->setCustomLandingBlock([weakHub, userID] {
        auto h = weakHub.lock();
        if (h && h->ports().has<KWForumV2ProfileNavigation>())
          kw_subscribeEmpty(
              h->ports().get<KWForumV2ProfileNavigation>()->navigateToForumV2UserProfile(userID));
      });
    }
    if (auto nav = navigation()) kw_subscribeEmpty(nav->presentLoginViewControllerForGuest());
    return;
  }
  auto alert = KWInputAlertViewController::alertViewWithTitle(
      kwPhraseOf(context_, "ky_label_buddy_request_message"), kRequestMessageLimit);
  // The alert keeps its own OK callback, so a strong reference in there would keep the alert alive
  // for good.
  std::weak_ptr<KWInputAlertViewController> weakAlert = alert;
  auto weak = platform::weakSelf(this);
  alert->addCancelButtonOnTap({});
  alert->addOkButtonOnTap({}, [weak, weakAlert] {
    auto self = weak.lock();
    auto a = weakAlert.lock();
    if (self && a) self->sendBuddyRequest(a->inputText());
  });
  presentViewController(alert, true);
}

void ForumProfileViewController::sendBuddyRequest(const std::string& message) {
  auto hub = context_.lockHub();
  auto buddies = hub ? hub->manager<KWBuddyManager>() : nullptr;
  // Returns before the loading sign goes up; with no manager, no callback would ever take it down.
  if (!buddies) return;
  hudShowLoadingInView(*this);
  auto weak = platform::weakSelf(this);
  // The request reports through its error or completion callback, and values are ignored. The
  // subscription is detached, not kept in a field, so it may end after the screen has gone, which
  // is why both callbacks lock the weak reference first.
  buddies->addBuddy(userID_, message)
      .subscribe([](const auto&) {},
                 [weak](const platform::Error& error) {
                   auto self = weak.lock();
                   if (!self || !self->isViewLoaded()) return;
                   // The loading sign goes before the outcome is shown, here and on success.
                   hudHideInView(*self);
                   // The profile is read when the failure arrives, so one that loaded in the
                   // meantime still supplies the name.
                   hudShowErrorInView(*self, addBuddyFailureText(kwLanguageOf(self->context_), error,
                                                                 self->profile_, self->userID_));
                 },
                 [weak] {
                   auto self = weak.lock();
                   if (!self || !self->isViewLoaded()) return;
                   hudHideInView(*self);
                   hudShowSuccessInView(*self, kwPhraseOf(self->context_, "hud_sent_buddy_request_succcess"));
                 })
      .detach();
}

void ForumProfileViewController::forumProfileHeaderDidTapBack(ForumProfileHeader&) {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

// A choice made in the header replaces the portal's game or the first game and takes the same path
// as a new profile, so the rows change before this returns.
void ForumProfileViewController::forumPorfileHeaderDidUpdateSelectedGame(ForumProfileHeader&,
                                                                         uint32_t gameID) {
  selectedGame_ = gameID;
  updateSelectedGameProfile();
}

void ForumProfileViewController::forumPorfileHeaderDidRequirePresentViewController(
    ForumProfileHeader&, std::shared_ptr<KWViewController> screen) {
  // A null screen is ignored.
  if (screen) presentViewController(screen, true);
}

void ForumProfileViewController::forumProfileHeaderDidRequireDismiss(ForumProfileHeader&) {
  dismissViewController(true, {});
}

}  // namespace tolvan
