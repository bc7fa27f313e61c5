/*
 * Lists the blocked users and opens the profile of the one tapped, in the list or in the search
 * results. The user manager's list is copied into an array, which the rows are built from, and a
 * map by user id, which store changes are matched against. A change of the list's membership
 * fetches both again, while a change to a listed user only refreshes the table. Both subscriptions
 * are tied to lifetime_ and reach the controller through a weak pointer.
 */
#include "contacts/screens/KWBlacklistUserListViewController.h"

#include "contacts/screens/KWBlacklistUserListElement.h"
#include "contacts/screens/KWContactsNavigation.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

// Reads the list from the user manager itself, so search does not depend on the controller's
// array; the second part of the content stays empty.
KWContactsSearchContent KWBlacklistUserListSearchDatasource::fetchDatasourceContent() {
  auto h = hub();
  return {h && h->manager<KWUserManager>() ? h->manager<KWUserManager>()->blackListUserVMArr()
                                           : std::vector<std::shared_ptr<KWUserVM>>{},
          {}};
}

KWBlacklistUserListViewController::KWBlacklistUserListViewController(KWScreenContext context)
    : KWContactsBaseViewController(std::move(context)) {}

void KWBlacklistUserListViewController::start() {
  auto h = this->hub();
  if (h && h->moxStorage())
    h->moxStorage()->observer().notifUser().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
          auto me = weak.lock();
          if (!me) return;
          // Changes that touch no listed user cause no refresh. The map is filled by fetchData, so
          // it has nothing to match before the view loads.
          if (kwUpdateUsersIn(changes, me->blacklistedUserMap_)) me->refresh();
        });
}

void KWBlacklistUserListViewController::viewDidLoad() {
  KWContactsBaseViewController::viewDidLoad();
  setTitlePhrase("ky_title_blacklist");
  if (auto h = hub(); h && h->manager<KWUserManager>())
    h->manager<KWUserManager>()->didUpdateBlacklistUsers().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const rx::Unit&) {
          auto me = weak.lock();
          if (!me) return;
          me->fetchAndRefresh();
        });
  // Fetched before the build block is installed, because the block makes its rows from this array.
  fetchData();
  auto weak = platform::weakSelf(this);
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildBlacklistElements(root);
  });
}

void KWBlacklistUserListViewController::fetchData() {
  auto h = hub();
  blacklistedUserArr_ = h && h->manager<KWUserManager>() ? h->manager<KWUserManager>()->blackListUserVMArr()
                                                         : std::vector<std::shared_ptr<KWUserVM>>{};
  // Nulls must go before the loop below reads userId. A list of user 5, null, user 9 leaves two
  // array entries and the map keys 5 and 9.
  std::erase(blacklistedUserArr_, nullptr);
  // Cleared first, or users who have left the blacklist would go on triggering refreshes.
  blacklistedUserMap_.clear();
  for (const auto& u : blacklistedUserArr_) blacklistedUserMap_[u->userId] = u;
}

// The order matters: a refresh before the fetch would rebuild the rows from the old array.
void KWBlacklistUserListViewController::fetchAndRefresh() {
  fetchData();
  refresh();
}

void KWBlacklistUserListViewController::buildBlacklistElements(RZRootElement& root) {
  // An empty blacklist gives a root with no sections instead of one section without rows.
  if (blacklistedUserArr_.empty()) {
    root.setSections({});
    return;
  }
  auto self = platform::sharedSelf(this);
  RZElement::Elements rows;
  for (const auto& user : blacklistedUserArr_) {
    auto row = KWBlacklistUserListElement::create(user);
    row->addTarget(self, &KWBlacklistUserListViewController::didTapElement);
    rows.push_back(row);
  }
  root.setSections({RZSectionElement::create(rows)});
}

void KWBlacklistUserListViewController::didTapElement(RZElement& element) {
  // Elements of another type, and rows without a user, are ignored.
  if (auto* row = dynamic_cast<KWBlacklistUserListElement*>(&element); row && row->user())
    openProfile(row->user()->userId);
}

// Taps in the search results arrive here as a variant; only a non-null user opens a profile.
void KWBlacklistUserListViewController::didTapRow(const KWContactSearchObject& object) {
  if (const auto* user = std::get_if<std::shared_ptr<KWUserVM>>(&object); user && *user)
    openProfile((*user)->userId);
}

void KWBlacklistUserListViewController::openProfile(uint64_t userID) {
  // The navigation starts on subscription, so dropping the returned signal would open nothing.
  kw_subscribeEmpty(context().port<KWContactsNavigation>()->navigateToUserProfile(userID));
}

std::shared_ptr<KWContactsSearchBaseDatasource>
KWBlacklistUserListViewController::createDatasourceWithTableView(
    const std::shared_ptr<platform::ui::TableView>& table) {
  auto search = KWContactsSearchBaseDatasource::create<KWBlacklistUserListSearchDatasource>(table, context());
  // Makes this controller the delegate, which is how taps on search results get to didTapRow.
  search->setDelegate(platform::sharedSelf(this));
  return search;
}

}  // namespace tolvan
