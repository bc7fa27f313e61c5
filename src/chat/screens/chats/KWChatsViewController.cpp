/*
 * Runs the chat list screen: one table for the list, a second for search results, a search bar
 * tucked above the first row, an add menu in a popover and a view for the empty list. Store
 * signals and datasource callbacks lead to refresh(), which only switches visibility, and to a
 * badge recount; taps leave through the navigation port. Where the bar shows depends on the search
 * state and topInsetForSearch_, which updateTableViewFrames() turns into the table's frame and
 * insets. Setup needs a shared pointer to the screen, so it happens in commitInit() rather than in
 * the constructor.
 */
#include "chat/screens/chats/KWChatsViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <set>

#include "chat/KWChatVM.h"
#include "chat/screens/chats/KWChatListChats.h"
#include "chat/screens/chats/KWChatListLimits.h"
#include "chat/screens/chats/KWChatListNavigation.h"
#include "chat/screens/chats/KWChatListStoreChanges.h"
#include "chat/screens/chats/KWChatOpening.h"
#include "chat/screens/chats/KWChatSearchDatasource.h"
#include "chat/screens/chats/KWChatsTableView.h"
#include "chat/screens/chats/KWPickLimitAlert.h"
#include "contacts/KWDiscussionLimits.h"
#include "contacts/screens/KWChatsEmptyView.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/views/KWBarButtonItem.h"
#include "ui/views/KWPopoverController.h"
#include "ui/views/ViewHud.h"
#include "util/KWAnalyticsService.h"

namespace tolvan {

namespace {

using platform::ui::Rect;

// A tap, recorded by the analytics of the hub whose window shows the screen.
void logTap(const KWViewController& screen, const std::string& description) {
  // A screen that has no analytics drops the tap silently.
  if (auto analytics = screen.analytics()) analytics->logTapWithDesc(description);
}

// AlwaysOriginal keeps the icon's own colours instead of the bar's tint. A name without an asset
// gives null.
std::shared_ptr<platform::ui::Image> originalImage(const std::string& name) {
  auto image = platform::ui::ImageAssets::shared().named(name);
  return image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysOriginal) : nullptr;
}

}  // namespace

// Construction takes two steps because an object cannot hand out a shared pointer to itself while
// its constructor still runs.
std::shared_ptr<KWChatsViewController> KWChatsViewController::create(KWScreenContext context) {
  auto screen = make<KWChatsViewController>(context);
  screen->commitInit();
  return screen;
}

KWChatsViewController::KWChatsViewController(KWScreenContext context) : listContext_(context) {
  // The tab bar item and the title are there before the list is read.
  tabBarItem().setTitle(kwPhraseOf(listContext_, "ky_title_chats"));
  tabBarItem().setImage(originalImage("tabIcon_chat"));
  tabBarItem().setSelectedImage(originalImage("tabIcon_chat_press"));
  setTitlePhrase("ky_title_chats");
}

KWChatsViewController::~KWChatsViewController() = default;

// datasource_ doubles as the mark that setup has run: viewDidLoad() calls this again, and the
// early return keeps it from making new tables and subscribing a second time.
void KWChatsViewController::commitInit() {
  if (datasource_) return;
  auto self = platform::sharedSelf(this);
  tableView_ = std::make_shared<KWChatsTableView>();
  tableView_->setAccessibilityIdentifier(kListTableID);
  tableView_->setEmptyFooterView(true);
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  // A short list still follows the finger, so the bar can be pulled into view.
  tableView_->setAlwaysBounceVertical(true);
  datasource_ = KWChatDatasource::create(tableView_, self, listContext_);
  searchTableView_ = std::make_shared<KWChatsTableView>();
  searchTableView_->setAccessibilityIdentifier(kSearchTableID);
  setSearchTableViewGeneric(searchTableView_);
  initSearchDatasource();

  // Every chat-level change redraws the list and recounts the badges.
  std::weak_ptr<KWChatsViewController> weak = self;
  // The signals reach the screen through a weak pointer, so a subscription neither keeps it alive
  // nor touches it once it is gone.
  auto changed = [weak] {
    if (auto me = weak.lock()) {
      me->refresh();
      me->needsUpdateBadgeCount();
    }
  };
  const auto& context = listContext_;
  // Both ports are optional. Without one of them the list still works but does not hear that kind
  // of change.
  if (context.port<KWChatListStoreChanges>())
    subscriptions_.push_back(context.port<KWChatListStoreChanges>()->notifChat().subscribeNext(
        [changed](const KWChatChangeSet&) { changed(); }));
  if (context.port<KWChatListChats>()) {
    subscriptions_.push_back(context.port<KWChatListChats>()->didDeleteChat().subscribeNext(
        [changed](const std::vector<KWChatObjectID>&) { changed(); }));
  }
}

// Needs searchTableView_ to be set, so commitInit() calls it after making that table.
void KWChatsViewController::initSearchDatasource() {
  auto self = platform::sharedSelf(this);
  searchDatasource_ = KWChatSearchDatasource::create(searchTableView_, self, listContext_);
}

// Does not reload rows, it only switches between the list and the empty view. A missing datasource
// counts as an empty list, and every view is checked because signals can arrive before
// viewDidLoad() has made them.
void KWChatsViewController::refresh() {
  const bool empty = !datasource_ || datasource_->isEmpty();
  if (emptyView_) emptyView_->setHidden(!empty);
  if (tableView_) tableView_->setHidden(empty);
  // The bar lies in the list's table while no search runs; during one it
  // is on the screen's view and stays.
  if (searchBar_ && searchState() == 0) searchBar_->setHidden(empty);
}

// In search state 1 the table starts under the bar, in state 0 it fills the view, and in any other
// state it keeps its frame. The insets are set again in all cases, so a new value of
// topInsetForSearch_ takes effect only once this has run.
void KWChatsViewController::updateTableViewFrames() {
  if (!tableView_ || !isViewLoaded()) return;
  const Rect b = view()->bounds();
  if (searchState() == 1 && searchBar_) {
    tableView_->setFrame({0, searchBar_->frame().maxY(), b.width(), b.height()});
  } else if (searchState() == 0) {
    tableView_->setFrame({0, 0, b.width(), b.height()});
  }
  // The bottom inset lets the last row scroll clear of the tab bar. It stays 0 without a tab bar
  // controller or when this screen hides the bar.
  double bottom = 0;
  if (auto* tabs = tabBarController(); tabs && !hidesBottomBarWhenPushed())
    bottom = tabs->tabBar().frame().height();
  tableView_->setContentInset({topInsetForSearch_, 0, bottom, 0});
}

void KWChatsViewController::didDoubleTap() {
  // With no visible cell there may be no row 0 to scroll to.
  if (!tableView_ || tableView_->visibleCells().empty()) return;
  tableView_->scrollToRow(platform::ui::IndexPath::forRow(0, 0), platform::ui::TableViewScrollPosition::Top,
                          true);
}

// --- the add menu ---------------------------------------------------------------------

std::shared_ptr<RZElementsDatasource> KWChatsViewController::makeMenuDatasource() {
  // The builder closure lives in moreOptionDatasource_, a member of this screen, so a strong
  // pointer in it would keep screen and menu alive through each other.
  auto weak = platform::weakSelf(this);
  using Action = void (KWChatsViewController::*)();
  struct Row {
    const char* icon;
    const char* title;
    Action action;
  };
  // The table is static because the builder reads it after this function has returned. Its order
  // is the order of the menu.
  static const Row kRows[] = {
      {"chat_nav_ic_newchat", "ky_popover_new_chat",
       &KWChatsViewController::didTapNewDiscussionOrPrivateChatButton},
      {"chat_nav_ic_add_buddy", "ky_action_add_buddies", &KWChatsViewController::didTapAddBuddy},
      {"chat_nav_ic_scan", "ky_title_qr_code", &KWChatsViewController::didTapScanQRCode},
      {"chat_nav_ic_makeread", "ky_label_mark_all_read", &KWChatsViewController::didTapClearChats},
  };
  // Phrases and colours are looked up when the builder runs, not when the datasource is made.
  return RZElementsDatasource::create(nullptr, [weak, context = listContext_](RZRootElement& root) {
    const auto& popover = *kwAppThemeOf(context)->popover();
    const auto language = kwLanguageOf(context);
    RZElement::Elements rows;
    for (size_t i = 0; i < std::size(kRows); ++i) {
      const Row& entry = kRows[i];
      auto image = platform::ui::ImageAssets::shared().named(entry.icon);
      auto row = KWLabelElement::create(language->localizedPhrase(entry.title), std::nullopt, image);
      if (image) row->setIconSize(image->size().height);
      row->setTitleColor(popover.primaryTextColor());
      row->setCellContentPadding({13, 15, 13, 15});
      // Separators stand only between rows: with four entries, rows 0 to 2 get one and row 3 gets
      // none.
      if (i + 1 < std::size(kRows)) {
        row->setBottomSeparatorColor(popover.cellSeparatorColor());
      } else {
        row->setBorderStyle(RZElementBorderStyleNone);
      }
      const Action action = entry.action;
      row->setOnTap([weak, action](RZElement&) {
        auto self = weak.lock();
        if (!self) return;
        (self.get()->*action)();
        // The action runs first and may already have closed the menu, as navigateToNewChat() does
        // when nobody can be picked. Without this check the dismissal could hit the alert shown in
        // its place.
        if (self->popover_ && self->presentedViewController() == self->popover_)
          self->dismissViewController(false);
      });
      rows.push_back(std::move(row));
    }
    root.setSections({RZSectionElement::create(std::move(rows))});
  });
}

void KWChatsViewController::didTapPlusButton() {
  // A second tap on the button closes the open menu. It returns before the log call, so only
  // openings are recorded.
  if (popover_ && presentedViewController() == popover_) {
    dismissViewController(true);
    return;
  }
  // The popover is built at the first tap and reused until configureTheme() drops it.
  if (!popover_) {
    moreOptionDatasource_ = makeMenuDatasource();
    const Rect b = view()->bounds();
    double top = platform::ui::Screen::main().statusBarHeight();
    if (auto* nav = navigationController()) top += nav->navigationBar().frame().height();
    // The menu hangs from the lower edge of the bars, near the right side, and may take three
    // quarters of the view's height: 600 points in a view 800 high.
    const Rect container{b.width() - kMenuWidth - kMenuRightMargin, top, kMenuWidth, b.height() * 0.25 * 3};
    popover_ =
        KWPopoverController::create(container.width() - kMenuArrowFromRight, container, moreOptionDatasource_,
                                    kwAppThemeOf(listContext_)->popover()->bgColor());
  }
  moreOptionDatasource_->refresh();
  presentViewController(popover_, true);
  logTap(*this, "chats_add_button");
}

void KWChatsViewController::didTapNewDiscussionOrPrivateChatButton() {
  navigateToNewChat();
}

// The tap is logged before any check, so one that ends in the alert or leads nowhere counts too.
// Without a limits port the member limit is taken as 200.
void KWChatsViewController::navigateToNewChat() {
  logTap(*this, "chats_new");
  const auto& context = listContext_;
  // The creator counts as a member: a limit that leaves room for nobody
  // offers no picker (whose own 0 would mean "no limit"), but says why.
  const uint32_t limit = kwNewDiscussionPickLimit(
      context.port<KWChatListLimits>() ? context.port<KWChatListLimits>()->discussionMemberLimit() : 200);
  if (limit == 0) {
    // The add menu goes first: the alert stands over this screen alone.
    if (!popover_ || presentedViewController() != popover_) return kwShowPickLimitAlert(*this);
    // The alert waits for the dismissal to complete and is skipped if the screen has gone by then.
    auto weak = platform::weakSelf(this);
    dismissViewController(false, [weak] {
      if (auto self = weak.lock()) kwShowPickLimitAlert(*self);
    });
    return;
  }
  auto* nav = navigationController();
  // Checked after the limit, so the limit alert appears even where no picker could be pushed.
  if (!context.port<KWChatListNavigation>() || !nav) return;
  KWContactPickerOptions options;
  options.limit = limit;
  options.expandAllUsers = true;
  options.hasGroupsSection = false;
  auto weak = platform::weakSelf(this);
  auto picker = context.port<KWChatListNavigation>()->makeContactPicker(
      options, [weak](platform::ui::ViewController& picker, const std::vector<uint64_t>& ids) {
        if (auto self = weak.lock()) self->contactSelectDidTapDone(picker, ids);
      });
  if (picker) nav->pushViewController(picker, true);
}

void KWChatsViewController::contactSelectDidTapDone(platform::ui::ViewController& picker,
                                                    const std::vector<uint64_t>& userIDs) {
  logTap(*this, "chats_new_done");
  if (datasource_) datasource_->refresh();
  // Finishing with nobody picked refreshes the list but opens no chat.
  if (userIDs.empty()) return;
  // The set drops repeated ids and sorts them: 7, 3, 7 becomes 3, 7. The result is kept in a
  // member so that it outlives this call.
  creating_ =
      kwOpenChatOfPickedUsers(listContext_, picker, std::set<uint64_t>(userIDs.begin(), userIDs.end()));
}

void KWChatsViewController::didTapAddBuddy() {
  auto find = listContext_.port<KWChatListNavigation>();
  if (find) find->navigateToFindBuddy();
}

void KWChatsViewController::didTapScanQRCode() {
  auto make = listContext_.port<KWChatListNavigation>();
  auto* nav = navigationController();
  // One makes the scanner and the other shows it, so the tap does nothing if either is missing.
  if (!make || !nav) return;
  auto scanner = make->makeQRCodeScanner(kwPhraseOf(listContext_, "ky_lbl_qrcode_scan_my_code"),
                                         kwPhraseOf(listContext_, "ky_lbl_qr_code_chat_hint"));
  if (scanner) nav->pushViewController(scanner, true);
}

void KWChatsViewController::didTapClearChats() {
  if (datasource_) datasource_->clearUnreadChats();
}

// --- KWChatDatasourceDelegate ------------------------------------------------------

void KWChatsViewController::chatDatasourceDidSelectChat(const std::shared_ptr<KWChatVM>& chat) {
  if (!chat) return;
  auto navigation = listContext_.port<KWChatListNavigation>();
  if (!navigation) return;
  if (chat->isSystemChat())
    navigation->navigateToSystemChat(chat);
  else
    navigation->navigateToNonSystemChat(chat);
}

void KWChatsViewController::chatDatasourceDidScroll(RZElementsDatasource&) {
  // Nothing is decided while the finger is down. After release the bar is revealed only beyond its
  // full height and put away only above 0. With a height of 44, say, an offset of -60 reveals it,
  // 10 hides it, and anything from -44 to 0 leaves it as it is.
  if (!tableView_ || tableView_->isDragging()) return;
  const double y = tableView_->contentOffset().y;
  if (y < -kSearchBarHeight && topInsetForSearch_ == 0) {
    // Set before the offset moves: if that move calls back into this method, the inset is no
    // longer 0 and the reveal does not start twice.
    topInsetForSearch_ = kSearchBarHeight;
    // The bounce after the release settles with the bar in view (the
    // stand-in's deceleration keeps the target it started with).
    if (tableView_->isDecelerating()) tableView_->setContentOffset({0, -kSearchBarHeight}, true);
  } else if (y > 0 && topInsetForSearch_ == kSearchBarHeight) {
    // At a positive offset the bar has already scrolled out of sight, so taking its space away
    // does not disturb the visible rows.
    topInsetForSearch_ = 0;
  } else {
    // Without this return every scroll callback would start another animation.
    return;
  }
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(kRevealDuration, [weak] {
    if (auto self = weak.lock()) self->updateTableViewFrames();
  });
}

void KWChatsViewController::chatDatasourceDidRefresh(RZElementsDatasource&) {
  // This is the screen's own refresh(), which does not ask the datasource for anything, so the
  // callback cannot loop.
  refresh();
  needsUpdateBadgeCount();
}

void KWChatsViewController::chatDatasourceDidUpdateChat(const std::shared_ptr<KWChatVM>&) {
  // A change within one chat does not call for switching between list and empty view, so only the
  // badge is recounted.
  needsUpdateBadgeCount();
}

// --- search -------------------------------------------------------------------------

void KWChatsViewController::searchBarTextDidBeginEditingBlock() {
  if (!searchDatasource_) initSearchDatasource();
  if (tableView_) tableView_->setContentOffset({0, 0});
}

void KWChatsViewController::searchBarTextDidBeginEditingAnimationBlock() {
  // During a search the bar sits on the screen's view, so the table needs no space for it at the
  // top.
  topInsetForSearch_ = 0;
  updateTableViewFrames();
}

void KWChatsViewController::searchBarTextDidChange(const std::string& text) {
  if (searchDatasource_) searchDatasource_->setSearchStr(text);
}

bool KWChatsViewController::searchTableViewTapCancelShouldCancel() {
  // A tap on the result table ends the search only while there is nothing to tap. Once results are
  // listed, it belongs to them.
  return !searchDatasource_ || !searchDatasource_->hasResults();
}

void KWChatsViewController::searchBarDidCancelBlock() {
  // Clears the text in the datasource too, so the next search does not begin with the old one.
  if (searchDatasource_) searchDatasource_->setSearchStr("");
}

void KWChatsViewController::searchBarDidEndEditingAnimationBlock() {
  // The bar stays revealed after a search.
  topInsetForSearch_ = kSearchBarHeight;
  // The bar's top lies at -kSearchBarHeight in the table's content, so this offset brings it level
  // with the table's upper edge. The inset applied next lets the list rest there.
  if (tableView_) tableView_->setContentOffset({0, -kSearchBarHeight});
  updateTableViewFrames();
}

// --- life cycle --------------------------------------------------------------------

void KWChatsViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  commitInit();
  view()->addSubview(tableView_);
  // The frame is in the table's content coordinates: a negative y puts the bar above the first
  // row, where it scrolls with the list and is out of view at offset 0.
  searchBar_ = KWThemedSearchBar::create({0, -kSearchBarHeight, view()->bounds().width(), kSearchBarHeight});
  setSearchBarGeneric(searchBar_);
  searchBar_->setPlaceholder(kwPhraseOf(listContext_, "ky_label_search"));
  tableView_->addSubview(searchBar_);
  auto image = platform::ui::ImageAssets::shared().named("ele_nav_ic_add");
  // As a template the icon takes the tint colour, unlike the tab icons, which keep their own.
  if (image) image = image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
  auto weak = platform::weakSelf(this);
  addButton_ = KWBarButtonItem::barButtonItem(
      image, nullptr, std::nullopt, weak,
      [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapPlusButton();
      },
      2);
  if (auto* custom = addButton_->customView().get()) custom->setAccessibilityIdentifier(kAddButtonID);
  navigationItem().setRightBarButtonItem(addButton_);
  // Made before refresh() so that its first visibility is set along with the table's, and added
  // after the table so that it lies on top.
  emptyView_ = KWChatsEmptyView::create({});
  view()->addSubview(emptyView_);
  refresh();
  view()->setNeedsLayout();
}

void KWChatsViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  // Refreshes the datasource itself, unlike refresh(), which only switches visibility.
  if (datasource_) datasource_->refresh();
}

void KWChatsViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  // Comes first because the scroll indicators copy the content inset it sets.
  updateTableViewFrames();
  if (tableView_) tableView_->setScrollIndicatorInsets(tableView_->contentInset());
  if (emptyView_) emptyView_->setFrame(view()->bounds());
  // The superview check matters once a search has moved the bar to the screen's view: there this
  // negative y would push it off the top.
  if (searchBar_ && searchState() == 0 && searchBar_->superview() == tableView_.get())
    searchBar_->setFrame({0, -kSearchBarHeight, view()->bounds().width(), kSearchBarHeight});
}

void KWChatsViewController::configureTheme() {
  KWViewController::configureTheme();
  // The menu is built again, in the new theme's colours, at the next tap.
  popover_.reset();
  // Must go together with popover_: didTapPlusButton() makes a new datasource only when popover_
  // is null, yet refreshes it on every opening, so clearing this one alone would leave it a null
  // pointer.
  moreOptionDatasource_.reset();
}

}  // namespace tolvan
