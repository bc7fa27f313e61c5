/*
 * Holds the buddies twice: as a vector that gives the row order, and as a map by id that tells
 * whether a change concerns one of them. freshFetch rebuilds both and searches again. The filter
 * turns matching users of whatever content it is given into rows, whose taps are passed on through
 * forwardTap. Subclasses can thus swap the list and keep the matching.
 */
#include "contacts/screens/KWContactsBuddySearchDatabase.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "contacts/KWBuddyManager.h"
#include "contacts/screens/KWBlacklistUserListElement.h"
#include "contacts/screens/KWContactChanges.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "ports/KWChats.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "ui/elements/RZSectionElement.h"

namespace tolvan {

// Fetches at once, so the buddies are there before start() is called. During this call virtual
// functions resolve to this class, not to a subclass's overrides.
KWContactsBuddySearchDatabase::KWContactsBuddySearchDatabase(KWScreenContext context)
    : KWContactsSearchBaseDatasource(std::move(context)) {
  freshFetch();
}

// Each subscription is made only if its source exists, and none without a hub. A changed buddy
// list needs a new search because rows may come or go; flag and user changes only redraw, and only
// when they touch buddyMap_. A renamed buddy therefore keeps its place in the results until the
// next search.
void KWContactsBuddySearchDatabase::start() {
  auto h = this->hub();
  if (!h) return;
  if (h->manager<KWBuddyManager>())
    h->manager<KWBuddyManager>()->didUpdateBuddyList().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const rx::Unit&) {
          auto me = weak.lock();
          if (!me) return;
          me->freshFetch();
        });
  if (h->ports().find<KWChats>())
    h->ports().find<KWChats>()->didUpdateChatFlag().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const std::vector<KWChatObjectID>& ids) {
          auto me = weak.lock();
          if (!me) return;
          if (kwAnyBuddyChatIn(ids, me->buddyMap_)) me->refreshTableView();
        });
  if (h->moxStorage())
    h->moxStorage()->observer().notifUser().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
          auto me = weak.lock();
          if (!me) return;
          if (kwUpdateUsersIn(changes, me->buddyMap_)) me->refreshTableView();
        });
}

bool KWContactsBuddySearchDatabase::isUser(const KWUserVM& user, const std::string& text) {
  return user.filterWithSearchString(text);
}

// Without a hub or buddy manager the list becomes empty. Null buddies stay in the vector but not
// in the map, so readers of buddies_ must test for them. The refresh comes last, when both
// containers agree.
void KWContactsBuddySearchDatabase::freshFetch() {
  buddyMap_.clear();
  auto h = hub();
  buddies_ = h && h->manager<KWBuddyManager>() ? h->manager<KWBuddyManager>()->buddies()
                                               : std::vector<std::shared_ptr<KWUserVM>>{};
  for (const auto& b : buddies_)
    if (b) buddyMap_[b->userId] = b;
  refreshTableViewAndDatasource();
}

KWContactsSearchContent KWContactsBuddySearchDatabase::fetchDatasourceContent() {
  return {buddies_, {}};
}

// Reads the users from content and not from buddies_, so an override of fetchDatasourceContent is
// enough to search another list.
KWContactsSearchBaseDatasource::Sections KWContactsBuddySearchDatabase::filterElementsWithDatasourceContent(
    const KWContactsSearchContent& content, const std::string& text) {
  auto self = platform::sharedSelf(this);
  RZElement::Elements rows;
  for (const auto& user : content.users) {
    if (!user || !isUser(*user, text)) continue;
    auto row = KWBlacklistUserListElement::create(user);
    row->addTarget(self, &KWContactsBuddySearchDatabase::didTapContactRow);
    rows.push_back(row);
  }
  return sectionOf(std::move(rows));
}

void KWContactsBuddySearchDatabase::didTapContactRow(RZElement& element) {
  if (auto* row = dynamic_cast<KWBlacklistUserListElement*>(&element); row && row->user())
    forwardTap(row->user());
}

}  // namespace tolvan
