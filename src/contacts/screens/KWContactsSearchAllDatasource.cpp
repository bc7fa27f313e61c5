/*
 * Turns a search text into rows for buddies, discussions, tags and clans, and keeps those rows
 * current. filterElementsWithDatasourceContent asks the managers for matches and refills the id
 * maps along with the rows. The subscriptions made in start read the same maps to decide whether a
 * store change concerns something shown, and then either redraw or search again. Taps on user,
 * discussion and clan rows go to the base's delegate.
 */
#include "contacts/screens/KWContactsSearchAllDatasource.h"

#include "platform/foundation/WeakSelf.h"

#include "contacts/KWBuddyManager.h"
#include "contacts/KWDiscussionManager.h"
#include "contacts/KWTagManager.h"
#include "contacts/screens/KWContactElement.h"
#include "contacts/screens/KWContactsClanElement.h"
#include "contacts/screens/KWContactsDiscussionElement.h"
#include "contacts/screens/KWContactsNavigation.h"
#include "contacts/screens/KWTagElement.h"
#include "hub/KWClientStream.h"
#include "ports/KWClanList.h"
#include "store/KWClanVM.h"
#include "store/KWDiscussionVM.h"
#include "store/KWTagVM.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

KWContactsSearchAllDatasource::KWContactsSearchAllDatasource(KWScreenContext context)
    : KWContactsSearchBaseDatasource(std::move(context)) {
  // Set in the constructor because setUp, which runs right after it, reads the height once.
  defaultRowHeight_ = KWTheme::contactsHeight();
}

void KWContactsSearchAllDatasource::start() {
  auto h = this->hub();
  // start runs once, so without a hub here the datasource never follows any change.
  if (!h) return;
  if (h->manager<KWBuddyManager>())
    h->manager<KWBuddyManager>()->didUpdateBuddyList().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const rx::Unit&) {
          auto me = weak.lock();
          if (!me) return;
          me->refreshTableViewAndDatasource();
        });
  if (h->moxStorage()) {
    auto& observer = h->moxStorage()->observer();
    observer.notifUser().subscribe(lifetime_,
                                   [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
                                     auto me = weak.lock();
                                     if (!me) return;
                                     if (kwUpdateUsersIn(changes, me->userMap_)) me->refreshTableView();
                                   });
    observer.notifTag().subscribe(lifetime_, [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
      auto me = weak.lock();
      if (!me) return;
      // Tested before the map: a new tag may match the text but cannot be in tagMap_ yet, so only
      // a new search can show it.
      if (kwHasInserted(changes)) {
        me->refreshTableViewAndDatasource();
      } else if (kwUpdateTagsIn(changes, me->tagMap_)) {
        me->refreshTableView();
      }
    });
  }
  if (h->manager<KWTagManager>())
    h->manager<KWTagManager>()->didDeleteTag().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const std::vector<uint64_t>& ids) {
          auto me = weak.lock();
          if (!me) return;
          // The deletion of a tag outside the last search leaves the rows alone.
          if (kwAnyIn(ids, me->tagMap_)) me->refreshTableViewAndDatasource();
        });
  // The base keeps a pointer to this map, so each search must clear and refill the same member.
  followDiscussions(discussionMap_);
  // A buddy chat carries the user's id as its chat id, so userMap_ answers for it; discussions are
  // looked up by id and type together.
  followChats([weak = platform::weakSelf(this)](const KWChatObjectID& id) {
    auto me = weak.lock();
    return me && (me->discussionSessionSet_.count(id) != 0 ||
                  (id.chatType() == MoxChat::kTypeBuddy && me->userMap_.count(id.chatID()) != 0));
  });
}

// Shared by the buddy rows and the rows inside tags, so both forward their taps in the same way.
std::shared_ptr<RZElement> KWContactsSearchAllDatasource::userRow(const std::shared_ptr<KWUserVM>& user) {
  auto self = platform::sharedSelf(this);
  auto row = KWContactElement::create(user);
  row->setAvatarShouldIndicateStatus(false);
  row->addTarget(self, &KWContactsSearchAllDatasource::didTapContactRow);
  return row;
}

KWContactsSearchBaseDatasource::Sections KWContactsSearchAllDatasource::filterElementsWithDatasourceContent(
    const KWContactsSearchContent&, const std::string& text) {
  auto self = platform::sharedSelf(this);
  auto h = hub();
  std::vector<std::shared_ptr<KWUserVM>> users;
  std::vector<std::shared_ptr<KWDiscussionVM>> discussions;
  std::vector<std::shared_ptr<KWTagVM>> tags;
  std::vector<std::shared_ptr<KWClanVM>> clans;
  // Each source is optional: a missing manager or port leaves its list empty and the others still
  // search.
  if (h && h->manager<KWUserManager>())
    users = h->manager<KWUserManager>()->currentUserBuddyUserVMArrWithSearchString(text);
  if (h && h->manager<KWDiscussionManager>())
    discussions = h->manager<KWDiscussionManager>()->discussionVMArrForCurrentUserWithSearchString(text);
  if (h && h->manager<KWTagManager>())
    tags = h->manager<KWTagManager>()->tagVMArrForCurrentUserWithSearchString(text);
  if (h && h->ports().find<KWClanList>())
    clans = h->ports().find<KWClanList>()->clanVMArrWithSearchString(text);
  // The maps must describe this search alone, or changes to earlier matches would still cause
  // redraws. datasource() skips this method for an empty text, so the last entries then stay until
  // the next search.
  userMap_.clear();
  discussionMap_.clear();
  discussionSessionSet_.clear();
  tagMap_.clear();
  clanMap_.clear();

  RZElement::Elements rows;
  // Buddies enter userMap_ before the tags' users. If user 7 is a match and also tagged, the
  // emplace below finds the entry and the tag's row takes the buddy's view model.
  for (const auto& user : users) {
    if (!user) continue;
    rows.push_back(userRow(user));
    userMap_[user->userId] = user;
  }
  for (const auto& d : discussions) {
    if (!d) continue;
    auto row = KWContactsDiscussionElement::create(d, kwIsDiscussionMuted(hub(), *d));
    row->addTarget(self, &KWContactsSearchAllDatasource::didSelectDiscussionElement);
    rows.push_back(row);
    discussionMap_[d->discussionID()] = d;
    discussionSessionSet_.insert(KWChatObjectID(d->discussionID(), MoxChat::kTypeDiscussion));
  }
  for (const auto& tag : tags) {
    if (!tag) continue;
    // Recorded before the count test, so a matching tag without users gets no row but its update
    // or deletion is still noticed.
    tagMap_[tag->tagID()] = tag;
    if (tag->taggedUserCount() == 0) continue;
    RZElement::Elements children;
    for (auto user : tag->taggedUserVMArr()) {
      if (!user) continue;
      // A user shown twice is one view model, so an update reaches both rows.
      auto [it, added] = userMap_.emplace(user->userId, user);
      children.push_back(userRow(it->second));
    }
    // A tag row gets no tap target, as KWContactSearchObject has no alternative for a tag; only
    // the users inside it are tappable.
    auto row = KWTagElement::create(tag);
    row->setChildren(std::move(children));
    row->setIsChildrenActive(true);
    rows.push_back(row);
  }
  for (const auto& clan : clans) {
    if (!clan) continue;
    auto row = KWContactsClanElement::create(clan);
    row->addTarget(self, &KWContactsSearchAllDatasource::didTapClanElement);
    rows.push_back(row);
    clanMap_[clan->clanID()] = clan;
  }
  return sectionOf(std::move(rows));
}

// The element arrives as the base type, so a row of another kind or one without a user is ignored.
void KWContactsSearchAllDatasource::didTapContactRow(RZElement& element) {
  if (auto* row = dynamic_cast<KWContactElement*>(&element); row && row->user()) forwardTap(row->user());
}

void KWContactsSearchAllDatasource::didSelectDiscussionElement(RZElement& element) {
  if (auto* row = dynamic_cast<KWContactsDiscussionElement*>(&element); row && row->discussion())
    forwardTap(row->discussion());
}

void KWContactsSearchAllDatasource::didTapClanElement(RZElement& element) {
  if (auto* row = dynamic_cast<KWContactsClanElement*>(&element); row && row->clan()) forwardTap(row->clan());
}

}  // namespace tolvan
