/*
 * Lets the user pick contacts from a list of all users and tags, with the chosen ones in a strip
 * at the bottom and counted on the Done button. Taps in the list, the search and the strip all end
 * in didToggleUser, which changes selectedNewUsers_ and refreshes. buildElements derives the rows
 * from that selection, the initial users and the user and tag lists. The lists come from the
 * managers while selfFetch_ holds, or from setAllUsersDatasource. The delegate receives the chosen
 * ids.
 */
#include "contacts/screens/KWContactsSelectViewController.h"

#include <algorithm>

#include "contacts/KWBuddyManager.h"
#include "contacts/KWTagManager.h"
#include "contacts/screens/KWContactSectionElement.h"
#include "contacts/screens/KWContactSelectElement.h"
#include "contacts/screens/KWContactSelectSearchDatasource.h"
#include "contacts/screens/KWContactsGroupsViewController.h"
#include "contacts/screens/KWTagElement.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "store/KWTagVM.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBarButtonItem.h"
#include "util/KWAnalyticsService.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

using platform::ui::Rect;

KWContactsSelectViewController::KWContactsSelectViewController(KWScreenContext context)
    : KWContactsViewController(std::move(context)) {
  setTitlePhrase("ky_title_contacts");
  // The picker alone sets the list's bottom inset (for its strip).
  setIgnoreContentInsets(true);
}

void KWContactsSelectViewController::start() {
  KWContactsViewController::start();
  // Done here and not in the constructor, because the callbacks need a weak self, which exists
  // only once a shared pointer owns the object.
  subscribeToPickerChanges();
}

KWContactsSelectViewController::~KWContactsSelectViewController() = default;

void KWContactsSelectViewController::subscribeToPickerChanges() {
  auto h = hub();
  if (!h) return;
  if (h->manager<KWBuddyManager>())
    h->manager<KWBuddyManager>()->didUpdateBuddyList().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const rx::Unit&) {
          auto me = weak.lock();
          if (!me) return;
          // Lists handed in by setAllUsersDatasource must not be replaced by the buddies, so only
          // a self-fetching picker reloads them; both kinds refresh.
          if (me->selfFetch_) me->setAllUsers(me->sortedBuddies());
          me->refresh();
        });
  if (h->manager<KWTagManager>())
    h->manager<KWTagManager>()->didDeleteTag().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const std::vector<uint64_t>&) {
          auto me = weak.lock();
          if (!me) return;
          if (me->selfFetch_) me->setAllTags(me->ownedTags());
          me->refresh();
        });
  if (h->moxStorage()) {
    auto& observer = h->moxStorage()->observer();
    observer.notifUser().subscribe(lifetime_,
                                   [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
                                     auto me = weak.lock();
                                     if (!me) return;
                                     if (kwUpdateUsersIn(changes, me->allUsersMap_)) me->refresh();
                                   });
    observer.notifTag().subscribe(lifetime_, [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
      auto me = weak.lock();
      if (!me) return;
      // With handed-in lists a new tag is not added, and the batch is only checked for updates of
      // the tags already held.
      if (kwHasInserted(changes) && me->selfFetch_) {
        me->setAllTags(me->ownedTags());
        me->refresh();
      } else if (kwUpdateTagsIn(changes, me->allTagsMap_)) {
        me->refresh();
      }
    });
  }
}

// Zero means no limit and a negative value means one: -5 gives 1, 0 stays 0, and 5000000000 is cut
// to UINT32_MAX, 4294967295. A limit set before the view loads reaches the strip in viewDidLoad.
void KWContactsSelectViewController::setLimit(int64_t limit) {
  limit_ = limit < 0 ? 1 : static_cast<uint32_t>(std::min<int64_t>(limit, UINT32_MAX));
  if (avatarView_) avatarView_->setLimit(limit_);
}

// A negative count becomes 0, but doneEnabled still asks for one user then, unless an empty choice
// is allowed.
void KWContactsSelectViewController::setMinCount(int64_t count) {
  minCount_ = count < 0 ? 0 : static_cast<uint32_t>(std::min<int64_t>(count, UINT32_MAX));
}

// Replaces the whole selection. Deselectable users become ordinary chosen ones, which count
// towards the limit and are reported by Done; the others stay checked, cannot be toggled and are
// not reported. It does not refresh, so the rows follow at the next build.
void KWContactsSelectViewController::setInitialUsers(std::vector<std::shared_ptr<KWUserVM>> users,
                                                     bool isInitialUserDeselectable) {
  // Later code reads userId from these entries without a null test.
  std::erase(users, nullptr);
  if (isInitialUserDeselectable) {
    initialUsers_.clear();
    selectedNewUsers_.clear();
    // Testing against the list being filled drops duplicates: ids 7, 9, 7 become 7, 9.
    for (const auto& u : users)
      if (!isSelected(u->userId)) selectedNewUsers_.push_back(u);
  } else {
    initialUsers_ = std::move(users);
    selectedNewUsers_.clear();
  }
}

void KWContactsSelectViewController::setAllUsersDatasource(std::vector<std::shared_ptr<KWUserVM>> users) {
  selfFetch_ = false;
  std::erase(users, nullptr);
  setAllUsers(std::move(users));
  // An empty list counts as set, so buildElements does not fetch the user's own tags beside the
  // given users.
  setAllTags({});
  refresh();
}

void KWContactsSelectViewController::setAllUsers(std::vector<std::shared_ptr<KWUserVM>> users) {
  allUsersMap_.clear();
  // Filled before the move below, which would leave `users` without its entries. The map serves
  // buildElements for lookups by id, and the vector keeps the order shown.
  for (const auto& u : users)
    if (u) allUsersMap_[u->userId] = u;
  allUsers_ = std::move(users);
}

void KWContactsSelectViewController::setAllTags(std::vector<std::shared_ptr<KWTagVM>> tags) {
  allTagsMap_.clear();
  for (const auto& t : tags)
    if (t) allTagsMap_[t->tagID()] = t;
  allTags_ = std::move(tags);
}

std::vector<std::shared_ptr<KWUserVM>> KWContactsSelectViewController::sortedBuddies() const {
  auto h = hub();
  if (!h || !h->manager<KWBuddyManager>()) return {};
  return KWUserManager::sortUsersByName(h->manager<KWBuddyManager>()->buddies());
}

std::vector<std::shared_ptr<KWTagVM>> KWContactsSelectViewController::ownedTags() const {
  auto h = hub();
  return h && h->manager<KWTagManager>() ? h->manager<KWTagManager>()->currentUserTagOwnedArr()
                                         : std::vector<std::shared_ptr<KWTagVM>>{};
}

bool KWContactsSelectViewController::isInitial(uint64_t userID) const {
  return KWUserVM::userVMsContainUserWithID(initialUsers_, userID);
}

bool KWContactsSelectViewController::isSelected(uint64_t userID) const {
  return KWUserVM::userVMsContainUserWithID(selectedNewUsers_, userID);
}

void KWContactsSelectViewController::viewDidLoad() {
  KWContactsViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  const Rect b = view()->bounds();
  // Created before the refresh at the end, which skips the strip and the Done button as long as
  // there is no strip.
  avatarView_ =
      KWContactSelectAvatarView::create({0, b.height() - kStripHeight, b.width(), kStripHeight}, context());
  avatarView_->setAutoresizingMask(platform::ui::AutoresizingFlexibleTopMargin |
                                   platform::ui::AutoresizingFlexibleWidth);
  // Limit and selection may have been set before the view loaded, so the new strip is given both
  // here.
  avatarView_->setLimit(limit_);
  avatarView_->setDelegate(platform::sharedSelf(this));
  avatarView_->setSelectedUsers(selectedNewUsers_);
  view()->addSubview(avatarView_);
  refresh();
}

void KWContactsSelectViewController::viewWillAppear(bool animated) {
  KWContactsViewController::viewWillAppear(animated);
  // Only a presented picker needs a Close button; a pushed one leaves the left bar item alone.
  if (!isModal()) return;
  auto weak = platform::weakSelf(this);
  auto close = KWBarButtonItem::barButtonItemTitle(
      kwPhraseOf(context(), "ky_drawer_close"), weak,
      [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapClose();
      },
      1);
  if (close->customView()) close->customView()->setAccessibilityIdentifier(kCloseButtonID);
  navigationItem().setLeftBarButtonItem(close);
}

void KWContactsSelectViewController::viewDidLayoutSubviews() {
  KWContactsViewController::viewDidLayoutSubviews();
  if (avatarView_) {
    const Rect b = view()->bounds();
    // Pinned to the bottom edge: in a view 600 high, a strip of 60 would start at 540.
    avatarView_->setFrame({0, b.height() - kStripHeight, b.width(), kStripHeight});
  }
  updateTableViewInsets();
}

void KWContactsSelectViewController::buildElements(RZRootElement& root) {
  // The lists must be loaded before the selection is pruned: with allUsersMap_ still empty, every
  // chosen user would be dropped. An unset list is fetched, while one set to empty stays empty.
  if (!allUsers_) setAllUsers(sortedBuddies());
  if (!allTags_) setAllTags(ownedTags());
  // Users no longer listed leave the selection, which keeps its order.
  std::erase_if(selectedNewUsers_, [&](const auto& u) { return allUsersMap_.count(u->userId) == 0; });
  auto self = platform::sharedSelf(this);
  RZElement::Elements rows;
  if (hasGroupsSection_) {
    auto groups =
        KWContactSectionElement::create(kwPhraseOf(context(), "ky_title_groups"),
                                        platform::ui::ImageAssets::shared().named("chat_nav_ic_group01"));
    groups->setHasNextPage(true);
    // The handler is named through the base class, so the target is cast to the same type.
    groups->addTarget(std::static_pointer_cast<KWContactsViewController>(self),
                      &KWContactsViewController::didTapGroupsRow);
    rows.push_back(groups);
  }
  // populateTagElement appends to this map, so rows of the previous build must go first, or an
  // avatar tap could pick one of them.
  userToElementDict_.clear();
  auto all = std::make_shared<KWAllUserTagElement>();
  populateTagElement(*all, *allUsers_);
  // Applies to the first build only, so later refreshes do not open the list again on their own.
  if (initialBuild_ && expandAllUsers_) all->setIsChildrenActive(true);
  initialBuild_ = false;
  rows.push_back(all);
  for (const auto& tag : *allTags_) {
    if (!tag || tag->taggedUserCount() == 0) continue;
    std::vector<std::shared_ptr<KWUserVM>> listed;
    for (const auto& user : tag->taggedUserVMArr()) {
      // Tagged users outside the picker's list are left out, and the listed ones use the map's
      // view model, the one the main list shows.
      auto it = user ? allUsersMap_.find(user->userId) : allUsersMap_.end();
      if (it != allUsersMap_.end()) listed.push_back(it->second);
    }
    listed = KWUserManager::sortUsersByName(std::move(listed));
    auto row = KWTagElement::create(tag);
    populateTagElement(*row, listed);
    // Counts the users listed, not all tagged ones: a tag with four users of whom three are listed
    // shows (3).
    row->setDisplayName(formatPhrase("%@ (%@)", {tag->name(), listed.size()}));
    rows.push_back(row);
  }
  root.setSections({RZSectionElement::create(rows)});
}

// Makes one row per user and records it by id. A user in the main list and in two tags gets three
// rows, all with the same check state because it is computed from the id.
void KWContactsSelectViewController::populateTagElement(RZElement& category,
                                                        const std::vector<std::shared_ptr<KWUserVM>>& users) {
  auto self = platform::sharedSelf(this);
  RZElement::Elements children;
  for (const auto& user : users) {
    if (!user) continue;
    auto row = KWContactSelectElement::create(user);
    row->addTarget(self, &KWContactsSelectViewController::didTapCell);
    row->setAlwaysChecked(isInitial(user->userId));
    row->setChecked(isInitial(user->userId) || isSelected(user->userId));
    userToElementDict_[user->userId].push_back(row);
    children.push_back(row);
  }
  // The last row of a category has no border below it.
  if (!children.empty()) children.back()->setBorderStyle(RZElementBorderStyleNone);
  category.setChildren(std::move(children));
}

// Changes the selection by one tap. With a limit of 2 and users 3 and 7 chosen, a tap on 9 shows
// the warning in mode 0 and changes nothing; in mode 1 it drops 3, the oldest choice, and leaves 7
// and 9. The order of selectedNewUsers_ therefore matters.
void KWContactsSelectViewController::didToggleUser(const std::shared_ptr<KWUserVM>& user) {
  if (!user || isInitial(user->userId)) return;
  auto chosen = std::find_if(selectedNewUsers_.begin(), selectedNewUsers_.end(),
                             [&](const auto& u) { return u->userId == user->userId; });
  // Tested before the limit, so a user can be taken out of a full selection.
  if (chosen != selectedNewUsers_.end()) {
    selectedNewUsers_.erase(chosen);
  } else if (limit_ == 0 || selectedNewUsers_.size() < limit_) {
    selectedNewUsers_.push_back(user);
  } else if (mode_ == 0) {
    showExceedLimitWarning();
    return;
  } else if (mode_ == 1) {
    selectedNewUsers_.erase(selectedNewUsers_.begin());
    selectedNewUsers_.push_back(user);
  }
  refresh();
  // The search was given the selection when it was created, so it is told of each change; the cast
  // gives null when there is no such search.
  if (auto search = std::dynamic_pointer_cast<KWContactSelectSearchDatasource>(searchDatasource())) {
    search->setSelectedUsers(selectedNewUsers_);
    search->refreshTableView();
  }
}

void KWContactsSelectViewController::refresh() {
  KWContactsViewController::refresh();
  // Setters and subscriptions can call this before the view exists; viewDidLoad refreshes once the
  // strip is there.
  if (!isViewLoaded() || !avatarView_) return;
  // While the search table is visible, the strip, the insets and the Done button stay as they are.
  if (searchTableViewGeneric() && !searchTableViewGeneric()->isHidden()) return;
  if (!selectedNewUsers_.empty()) {
    avatarView_->setSelectedUsers(selectedNewUsers_);
    avatarView_->setHidden(false);
  } else {
    avatarView_->setHidden(true);
  }
  updateTableViewInsets();
  updateDoneButton();
}

// With a minimum of 0 or 1 one user is enough, with 3 it takes three. allowNoUserSelected_
// overrides the minimum altogether. Initial users are not counted.
bool KWContactsSelectViewController::doneEnabled() const {
  return allowNoUserSelected_ || selectedNewUsers_.size() >= std::max<uint32_t>(minCount_, 1);
}

void KWContactsSelectViewController::updateDoneButton() {
  auto weak = platform::weakSelf(this);
  // The title holds the count, so a new button is made at each refresh; with three chosen it ends
  // in (3).
  doneButton_ = KWBarButtonItem::barButtonItemTitle(
      formatPhrase("%@ (%@)", {kwPhraseOf(context(), "ky_bt_done"), selectedNewUsers_.size()}), weak,
      [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapDone();
      },
      2);
  if (doneButton_->customView()) doneButton_->customView()->setAccessibilityIdentifier(kDoneButtonID);
  doneButton_->setEnabled(doneEnabled());
  navigationItem().setRightBarButtonItem(doneButton_);
}

void KWContactsSelectViewController::updateTableViewInsets() {
  // Leaves room for the strip only while someone is chosen, so the last rows can scroll clear of
  // it.
  const double bottom = selectedNewUsers_.empty() ? 0 : kStripHeight;
  tableView()->setContentInset({0, 0, bottom, 0});
  tableView()->setScrollIndicatorInsets({0, 0, bottom, 0});
}

void KWContactsSelectViewController::showExceedLimitWarning() {
  auto alert = KWAlertViewController::alertWithMessage(kwPhraseOf(context(), "ky_alert_exceeds_limit"));
  alert->addOkButtonOnTap({});
  presentViewController(alert, true);
}

std::shared_ptr<KWContactsSearchBaseDatasource> KWContactsSelectViewController::createDatasourceWithTableView(
    const std::shared_ptr<platform::ui::TableView>& table) {
  // create has already run setUp and start when the delegate and the users are set, so nothing in
  // those two steps may rely on them.
  auto search = KWContactsSearchBaseDatasource::create<KWContactSelectSearchDatasource>(table, context());
  search->setDelegate(platform::sharedSelf(this));
  search->setSelectedUsers(selectedNewUsers_);
  search->setInitialUsers(initialUsers_);
  // A self-fetching picker gives the search no entries; otherwise the search gets the handed-in
  // lists.
  if (!selfFetch_)
    search->setDatasourceEntries({allUsers_.value_or(std::vector<std::shared_ptr<KWUserVM>>{}),
                                  allTags_.value_or(std::vector<std::shared_ptr<KWTagVM>>{})});
  return search;
}

void KWContactsSelectViewController::didTapCell(RZElement& element) {
  if (auto* row = dynamic_cast<KWContactSelectElement*>(&element)) didToggleUser(row->user());
}

// Discussions and clans are ignored, as only users can be picked.
void KWContactsSelectViewController::didTapRow(const KWContactSearchObject& object) {
  const auto* user = std::get_if<std::shared_ptr<KWUserVM>>(&object);
  if (!user || !*user) return;
  // Comes before the toggle, because refresh leaves the strip and the Done button untouched while
  // the search table is visible.
  cancelSearch();
  didToggleUser(*user);
}

void KWContactsSelectViewController::didTapUserAvatar(const std::shared_ptr<KWUserVM>& user) {
  if (!user) return;
  auto rows = userToElementDict_.find(user->userId);
  if (rows == userToElementDict_.end() || rows->second.empty()) return;
  // The rows of one user all toggle the same id, so the first will do; it is the one in the main
  // list, which is filled before the tags. For a chosen user this means removal.
  didTapCell(*rows->second.front());
}

void KWContactsSelectViewController::didTapGroupsRow(RZElement&) {
  auto chooser = KWViewController::make<KWContactsSelectGroupViewController>(context());
  // The group chooser reports to the picker's own delegate, so a choice made there does not pass
  // through this controller.
  chooser->setDelegate(delegate_);
  if (auto* nav = navigationController()) nav->pushViewController(chooser, true);
}

// Passes the ids in the order of choosing, without the initial users. It neither checks the
// minimum, which the button's enabled state covers, nor closes the picker.
void KWContactsSelectViewController::didTapDone() {
  std::vector<uint64_t> ids;
  for (const auto& u : selectedNewUsers_) ids.push_back(u->userId);
  if (auto d = delegate_.lock()) d->contactSelectViewControllerDidTapDone(*this, ids);
}

void KWContactsSelectViewController::didTapClose() {
  // The delegate hears of the cancel before the dismissal starts; the picker closes even if the
  // delegate is gone.
  if (auto d = delegate_.lock()) d->contactSelectViewControllerDidCancel(*this);
  dismissViewController(true);
}

void KWContactsSelectViewController::searchBarTextDidBeginEditingBlock() {
  KWContactsViewController::searchBarTextDidBeginEditingBlock();
  // Logged each time editing begins in the search bar, and skipped when there is no analytics
  // service.
  if (auto records = analytics()) records->logCmd("view", "all_search");
}

}  // namespace tolvan
