/*
 * Shows a clan chat's options as a table of two sections with one row each, built from the clan
 * that the chat's ID finds. `initWithClanChat` stores the services and the chat, looks the clan up
 * and subscribes to the clan list; `viewDidLoad` then makes the datasource, whose refresh calls
 * back into `buildElements`. Each later change of the clan list repeats the lookup and then the
 * refresh, in that order, because the rows are made from `clanVM_`.
 */
#include "clans/screens/KWChatClanSettingsViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <unordered_map>

#include "chat/KWChatVM.h"
#include "chat/screens/settings/KWChatSettingsMembersElement.h"
#include "chat/screens/settings/KWChatSettingsSupport.h"
#include "chat/screens/settings/KWGroupSettingProfileElement.h"
#include "clans/screens/KWClanScreenServices.h"
#include "platform/foundation/DebugChecks.h"
#include "platform/ui/NavigationController.h"
#include "store/KWClanVM.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWTableView.h"

namespace tolvan {

namespace {

// The owner first, then the other members in the clan's order, at most `limit`.
std::vector<uint64_t> firstMemberIDs(const KWClanVM& clan, size_t limit) {
  std::vector<uint64_t> ids;
  // The owner is added separately because `clanMemberArr()` is taken to leave the owner out;
  // nothing here removes duplicates. With a limit of 10, an owner and 15 members give the owner
  // and the first nine members.
  if (clan.owner()) ids.push_back(clan.owner()->memberID());
  for (const auto& member : clan.clanMemberArr()) {
    if (ids.size() >= limit) break;
    ids.push_back(member.memberID());
  }
  return ids;
}

}  // namespace

std::shared_ptr<KWChatClanSettingsViewController> KWChatClanSettingsViewController::initWithClanChat(
    std::shared_ptr<KWChatVM> chat, KWClanScreenServices services) {
  // Only debug builds stop here, so the code below still tests services for being set before it
  // calls them.
  TOLVAN_DEBUG_CHECK(services.clanForClanID && services.didUpdateClanList && services.userVMsForUserIDs &&
                         services.notifUser && services.makeClanMemberList,
                     "a clan chat's options are made with every one of KWClanScreenServices");
  auto screen = KWViewController::make<KWChatClanSettingsViewController>();
  screen->services_ = std::move(services);
  screen->setTitle(kwPhraseOf(screen.get(), "ky_title_chat_option"));
  screen->chatVM_ = std::move(chat);
  // Needs `services_` and `chatVM_`, so it has to come after both are stored.
  screen->lookUpClan();
  if (screen->services_.didUpdateClanList) {
    auto weak = platform::weakSelf(screen.get());
    screen->services_.didUpdateClanList().subscribe(screen->lifetime_, [weak](const rx::Unit&) {
      auto self = weak.lock();
      if (!self) return;
      self->lookUpClan();
      // Before the view has loaded there is no datasource; the new clan is kept and `viewDidLoad`
      // builds the rows from it.
      if (self->datasource_) self->datasource_->refresh();
    });
  }
  return screen;
}

void KWChatClanSettingsViewController::lookUpClan() {
  const auto& find = services_.clanForClanID;
  // The chat's ID doubles as the clan's ID. A failed lookup clears the old clan, which is what
  // empties the rows of a clan no longer listed.
  clanVM_ = find && chatVM_ ? find(chatVM_->chatID().chatID()) : nullptr;
}

void KWChatClanSettingsViewController::buildElements(RZRootElement& root) {
  auto self = platform::sharedSelf(this);
  auto framed = [](const std::shared_ptr<RZElement>& row) {
    row->setBorderStyle(RZElementBorderStyleBoth);
    row->flushTopSeperator();
    row->flushBottomSeperator();
    return row;
  };
  const auto& services = services_;
  KWClanScreenServices::Users users;
  if (clanVM_ && services.userVMsForUserIDs) {
    const auto ids = firstMemberIDs(*clanVM_, kMembersShown);
    users = services.userVMsForUserIDs(ids);
    // Nulls have to go before the sort, whose comparison reads `userId` through each pointer.
    std::erase(users, nullptr);
    // In the clan's order, the owner first: the store answers in its own.
    std::unordered_map<uint64_t, size_t> rank;
    // Maps each ID to its place in the request: for {1, 100, 101} the ranks are 0, 1 and 2, so an
    // answer of 101, 100, 1 is sorted back to 1, 100, 101.
    for (size_t i = 0; i < ids.size(); ++i) rank.emplace(ids[i], i);
    std::stable_sort(users.begin(), users.end(),
                     [&](const auto& a, const auto& b) { return rank[a->userId] < rank[b->userId]; });
  }
  auto grid = KWChatSettingsMembersElement::create();
  grid->setUserChanges(services_.notifUser);
  grid->setMembersText(kwPhraseOf(this, "ky_label_group_members"));
  grid->setUsers(std::move(users));
  // Counts the whole clan and not the users found: a clan of 16 shows at most ten avatars but
  // still says 16.
  grid->setTotalCount(clanVM_ ? static_cast<int64_t>(clanVM_->clanMemberCount()) : 0);
  grid->setAllowAddUser(false);
  grid->setAllowKickUser(false);
  grid->addTarget(self, &KWChatClanSettingsViewController::didTapMemberCount);
  root.setSections({RZSectionElement::create({framed(KWGroupSettingProfileElement::initWithClan(clanVM_))}),
                    RZSectionElement::create({framed(grid)})});
}

void KWChatClanSettingsViewController::didTapMemberCount(RZElement&) {
  const auto& make = services_.makeClanMemberList;
  auto* nav = navigationController();
  // A tap does nothing when the screen is outside a navigation stack or the clan is no longer
  // listed.
  if (!make || !nav || !clanVM_) return;
  if (auto members = make(clanVM_)) nav->pushViewController(members, true);
}

void KWChatClanSettingsViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  // The screen owns the datasource, so a strong capture in this callback would keep both alive.
  datasource_ = kwMakeChatSettingsTable(*this, tableView_, [weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildElements(root);
  });
  datasource_->refresh();
  configureTheme();
}

void KWChatClanSettingsViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  // The table fills the screen.
  if (tableView_) tableView_->setFrame(view()->bounds());
}

void KWChatClanSettingsViewController::configureTheme() {
  KWViewController::configureTheme();
  // Called before the view is loaded, this leaves the background alone; `viewDidLoad` calls
  // `configureTheme` again.
  if (isViewLoaded()) view()->setBackgroundColor(kwAppThemeOf(this)->common()->tableGapColor());
}

}  // namespace tolvan
