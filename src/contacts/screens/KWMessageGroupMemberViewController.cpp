/*
 * Keeps a member list in step with one discussion view model and raises the kicked-out alert when
 * the user is no longer in it. A new discussion or a membership change takes two steps:
 * fetchDiscussionMembers rebuilds the sorted array and the id map, then refresh has the rows built
 * again from that array. A change to a user or a chat flag needs just the second step. Search runs
 * through its own datasource, yet its taps open profiles through the same navToUserProfileView as
 * the rows.
 */
#include "contacts/screens/KWMessageGroupMemberViewController.h"

#include <algorithm>

#include "contacts/KWDiscussionManager.h"
#include "contacts/screens/KWContactElement.h"
#include "contacts/screens/KWContactsNavigation.h"
#include "contacts/screens/KWMemberListSections.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ports/KWChats.h"
#include "ports/KWProfileScreens.h"
#include "store/KWDiscussionVM.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxDiscussion.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWKickedOutAlert.h"

namespace tolvan {

// Reads the view model afresh on every call, so members changed there turn up in the next fetch.
// Without a discussion there is nothing to search; the second part of the content stays empty in
// both cases.
KWContactsSearchContent KWMessageGroupMemberSearchDatasource::fetchDatasourceContent() {
  return {discussion_ ? discussion_->memberVMArr() : std::vector<std::shared_ptr<KWUserVM>>{}, {}};
}

KWMessageGroupMemberViewController::KWMessageGroupMemberViewController(KWScreenContext context)
    : KWContactsBaseViewController(std::move(context)) {
  setTitlePhrase("ky_label_group_members");
}

void KWMessageGroupMemberViewController::start() {
  auto h = this->hub();
  if (!h) return;
  if (h->moxStorage()) {
    auto& observer = h->moxStorage()->observer();
    // The change set maps a kind of change to records by id. The callback ends early when there is
    // no Updated entry, when this discussion's id is not in it, or when its record is null.
    observer.notifDiscussion().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
          auto me = weak.lock();
          if (!me) return;
          auto updated = changes.find(KWStoreChangeKind::Updated);
          if (!me->discussion_ || updated == changes.end()) return;
          auto it = updated->second.find(me->discussion_->discussionID());
          if (it == updated->second.end() || !it->second) return;
          // The view model is updated in place rather than replaced, so a search datasource
          // holding the same pointer sees the new state too.
          me->discussion_->updateWithMoxDiscussion(MoxDiscussion(it->second));
          me->membershipChanged();
        });
    observer.notifUser().subscribe(lifetime_,
                                   [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
                                     auto me = weak.lock();
                                     if (!me) return;
                                     // Membership is not affected by a user record, so the array
                                     // and the map stay as they are and a redraw is enough.
                                     if (kwUpdateUsersIn(changes, me->userMap_)) me->refresh();
                                   });
  }
  if (const auto& discussions = h->manager<KWDiscussionManager>()) {
    discussions->didUpdateDiscussionMembership().subscribe(lifetime_, [weak = platform::weakSelf(this)](
                                                                          const std::vector<uint64_t>& ids) {
      auto me = weak.lock();
      if (!me) return;
      if (!me->discussion_ || std::find(ids.begin(), ids.end(), me->discussion_->discussionID()) == ids.end())
        return;
      // The view model has to take in the new membership before membershipChanged asks it whether
      // the user still belongs.
      me->discussion_->updateDiscussionMembership();
      me->membershipChanged();
    });
    discussions->didDeleteDiscussion().subscribe(lifetime_, [weak = platform::weakSelf(this)](
                                                                const std::vector<uint64_t>& ids) {
      auto me = weak.lock();
      if (!me) return;
      // A deleted discussion skips the membership test and goes straight to the alert.
      if (me->discussion_ && std::find(ids.begin(), ids.end(), me->discussion_->discussionID()) != ids.end())
        me->kickedOutWithMessage();
    });
  }
  if (h->ports().find<KWChats>())
    h->ports().find<KWChats>()->didUpdateChatFlag().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const std::vector<KWChatObjectID>& ids) {
          auto me = weak.lock();
          if (!me) return;
          if (kwAnyBuddyChatIn(ids, me->userMap_)) me->refresh();
        });
}

// Callers check discussion_ first, as it is dereferenced here without a test. The membership test
// comes before the reload, so a user who has left keeps the last list behind the alert.
void KWMessageGroupMemberViewController::membershipChanged() {
  if (!discussion_->isCurrentUserMember()) {
    kickedOutWithMessage();
    return;
  }
  fetchDiscussionMembers();
  refresh();
}

// Null is accepted: the list is then emptied and no user info is requested.
void KWMessageGroupMemberViewController::setDiscussion(std::shared_ptr<KWDiscussionVM> discussion) {
  discussion_ = std::move(discussion);
  setTitlePhrase("ky_label_group_members");
  fetchDiscussionMembers();
  refresh();
  auto h = hub();
  if (!discussion_ || !h || !h->manager<KWUserManager>()) return;
  // Names and avatars of members not yet known come back through the store.
  h->manager<KWUserManager>()
      ->updateInfoForUserIDs(KWUserManager::InfoKind::Basic, discussion_->memberIDArr())
      .subscribe([](const rx::Unit&) {}, [](const platform::Error&) {})
      .detach();
}

void KWMessageGroupMemberViewController::fetchDiscussionMembers() {
  groupMemberUserArr_ = discussion_ ? KWUserManager::sortUsersByName(discussion_->memberVMArr())
                                    : std::vector<std::shared_ptr<KWUserVM>>{};
  // Null entries go before the map is filled, because the loop below and buildMemberElements
  // dereference what is left.
  std::erase(groupMemberUserArr_, nullptr);
  // Cleared first, so that people who have left the discussion no longer cause redraws through the
  // user and chat flag subscriptions.
  userMap_.clear();
  for (const auto& u : groupMemberUserArr_) userMap_[u->userId] = u;
}

void KWMessageGroupMemberViewController::viewDidLoad() {
  KWContactsBaseViewController::viewDidLoad();
  fetchDiscussionMembers();
  auto weak = platform::weakSelf(this);
  // The screen keeps this block for later rebuilds, so the block holds a weak self; a strong one
  // would form a cycle.
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildMemberElements(root);
  });
}

void KWMessageGroupMemberViewController::configureTheme() {
  KWContactsBaseViewController::configureTheme();
  // The headers take the theme's colours when rebuilt.
  if (datasource()) datasource()->refresh();
}

void KWMessageGroupMemberViewController::buildMemberElements(RZRootElement& root) {
  if (!discussion_) {
    root.setSections({});
    return;
  }
  auto self = platform::sharedSelf(this);
  const double width = view()->bounds().width();
  RZElement::Elements founderRows;
  RZElement::Elements memberRows;
  for (const auto& user : groupMemberUserArr_) {
    auto row = KWContactElement::create(user);
    row->setAvatarShouldIndicateStatus(false);
    row->addTarget(self, &KWMessageGroupMemberViewController::didTapElement);
    // The founder is the member whose id is the discussion's owner id. With owner 7 and members 3,
    // 7 and 9, row 7 goes to the founder section and the header of the others counts 2.
    if (user->userId == discussion_->ownerID()) {
      row->setBorderStyle(RZElementBorderStyleNone);
      founderRows.push_back(row);
    } else {
      memberRows.push_back(row);
    }
  }
  // Without its founder among the members the section stays, empty and untitled.
  auto founder = founderRows.empty() ? RZSectionElement::create({})
                                     : kwMemberListFounderSection(*this, width, std::move(founderRows));
  root.setSections({founder, kwMemberListMembersSection(*this, width, std::move(memberRows))});
}

void KWMessageGroupMemberViewController::didTapElement(RZElement& element) {
  // The selection is cleared before the profile opens, so the row is not still highlighted on
  // return. An element without an index path in this table has nothing to clear.
  if (auto path = element.indexPathForTableView(*tableView())) tableView()->deselectRow(*path, true);
  if (auto* row = dynamic_cast<KWContactElement*>(&element)) navToUserProfileView(row->user());
}

void KWMessageGroupMemberViewController::didTapRow(const KWContactSearchObject& object) {
  // A search hit is a variant, and a hit that does not hold a user is ignored.
  if (const auto* user = std::get_if<std::shared_ptr<KWUserVM>>(&object)) navToUserProfileView(*user);
}

void KWMessageGroupMemberViewController::navToUserProfileView(const std::shared_ptr<KWUserVM>& user) {
  auto h = hub();
  auto screens = h ? h->ports().find<KWProfileScreens>() : nullptr;
  // The hub, the profile port, the profile or the navigation controller may be missing; the tap
  // then does nothing.
  auto profile = screens ? screens->makeProfileOf(user, discussion_) : nullptr;
  if (profile && navigationController()) navigationController()->pushViewController(profile, true);
}

void KWMessageGroupMemberViewController::kickedOutWithMessage() {
  // One loss of membership can arrive through several subscriptions. The helper gets the member
  // that holds the alert, so it can tell whether this screen already has one.
  kwShowKickedOutAlert(*this, &KWMessageGroupMemberViewController::kickedOutAlert_);
}

std::shared_ptr<KWContactsSearchBaseDatasource>
KWMessageGroupMemberViewController::createDatasourceWithTableView(
    const std::shared_ptr<platform::ui::TableView>& table) {
  auto search =
      KWContactsSearchBaseDatasource::create<KWMessageGroupMemberSearchDatasource>(table, context());
  search->setDelegate(platform::sharedSelf(this));
  search->setDiscussion(discussion_);
  return search;
}

}  // namespace tolvan
