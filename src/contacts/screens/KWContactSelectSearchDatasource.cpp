/*
 * Builds the picker's search results from one of two lists: its own fetch of buddies and owned
 * tags, or entries handed in through setDatasourceEntries, which win once set. superFetch_ tells
 * which mode is on, and the change handlers registered in start() use it to choose between
 * fetching again and redrawing. userMap_ and tagMap_ index the current list by id, so that stored
 * changes can be matched to it. The initial and selected users are read only while rows are built,
 * so a change to either shows after the next search.
 */
#include "contacts/screens/KWContactSelectSearchDatasource.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "contacts/KWTagManager.h"
#include "contacts/screens/KWContactSelectElement.h"
#include "contacts/screens/KWTagElement.h"
#include "hub/KWClientStream.h"
#include "platform/store/Predicate.h"
#include "platform/store/TextFolding.h"
#include "store/KWTagVM.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"

namespace tolvan {
namespace {

// Case-insensitive containment that keeps diacritics apart.
bool containsIgnoringCase(const std::string& text, const std::string& part) {
  // Searching for an empty string succeeds at position 0, so without this test an empty text would
  // match every tag.
  if (part.empty()) return false;
  const unsigned options = platform::store::kCaseInsensitive;
  return platform::store::foldText(text, options).find(platform::store::foldText(part, options)) !=
         std::string::npos;
}

}  // namespace

// superFetch_ starts out false, so this call gets past the equality test in setSuperFetch and
// makes the first fetch.
KWContactSelectSearchDatasource::KWContactSelectSearchDatasource(KWScreenContext context)
    : KWContactsBuddySearchDatabase(std::move(context)) {
  setSuperFetch(true);
}

// The base subscribes first, for buddy list, chat flag and user changes. Without a hub nothing is
// subscribed. The handlers hold only a weak reference, so a subscription does not keep the
// datasource alive.
void KWContactSelectSearchDatasource::start() {
  KWContactsBuddySearchDatabase::start();
  auto h = this->hub();
  if (!h) return;
  if (h->moxStorage()) {
    auto& observer = h->moxStorage()->observer();
    observer.notifTag().subscribe(lifetime_, [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
      auto me = weak.lock();
      if (!me) return;
      // A new tag can add a row, so the own list is fetched and searched again. Entries from the
      // picker are not refetched: for them an insertion falls through to the test for changes to
      // tags already in tagMap_.
      if (kwHasInserted(changes) && me->superFetch_) {
        me->fetchOwnList();
        me->refreshTableViewAndDatasource();
      } else if (kwUpdateTagsIn(changes, me->tagMap_)) {
        me->refreshTableView();
      }
    });
    observer.notifUser().subscribe(lifetime_,
                                   [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
                                     auto me = weak.lock();
                                     if (!me) return;
                                     // In superFetch mode the list's users are the buddies, which
                                     // the base's own user subscription already follows through
                                     // buddyMap_.
                                     if (!me->superFetch_ && kwUpdateUsersIn(changes, me->userMap_))
                                       me->refreshTableView();
                                   });
  }
  if (h->manager<KWTagManager>())
    h->manager<KWTagManager>()->didDeleteTag().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const std::vector<uint64_t>&) {
          auto me = weak.lock();
          if (!me) return;
          if (!me->superFetch_) return;
          me->fetchOwnList();
          me->refreshTableViewAndDatasource();
        });
}

// The base version is called by name because the override returns the stored list, which is just
// what is being rebuilt here. Without a hub or tag manager the list has no tags.
void KWContactSelectSearchDatasource::fetchOwnList() {
  KWContactsSearchContent list = KWContactsBuddySearchDatabase::fetchDatasourceContent();
  auto h = hub();
  if (h && h->manager<KWTagManager>()) list.tags = h->manager<KWTagManager>()->currentUserTagOwnedArr();
  fetchedDatasourceItem_ = std::move(list);
  populateUpdateFields(*fetchedDatasourceItem_);
}

// Leaving superFetch mode drops the fetched list but leaves the maps as they were, and the caller
// has to fill them again.
void KWContactSelectSearchDatasource::setSuperFetch(bool superFetch) {
  if (superFetch == superFetch_) return;
  superFetch_ = superFetch;
  if (superFetch_) {
    fetchOwnList();
  } else {
    fetchedDatasourceItem_.reset();
  }
}

// On a second call setSuperFetch(false) returns at once, so the maps are filled here explicitly,
// from the stored member because the parameter has been moved from. No search is started.
void KWContactSelectSearchDatasource::setDatasourceEntries(KWContactsSearchContent entries) {
  datasourceEntries_ = std::move(entries);
  setSuperFetch(false);
  populateUpdateFields(*datasourceEntries_);
}

// Both maps are emptied first, so ids from the former list stop triggering redraws. Null entries
// are skipped, and if an id occurs twice the later object is kept.
void KWContactSelectSearchDatasource::populateUpdateFields(const KWContactsSearchContent& list) {
  userMap_.clear();
  tagMap_.clear();
  for (const auto& u : list.users)
    if (u) userMap_[u->userId] = u;
  for (const auto& t : list.tags)
    if (t) tagMap_[t->tagID()] = t;
}

KWContactsSearchContent KWContactSelectSearchDatasource::fetchDatasourceContent() {
  if (datasourceEntries_) return *datasourceEntries_;
  return fetchedDatasourceItem_.value_or(KWContactsSearchContent{});
}

bool KWContactSelectSearchDatasource::isInitial(uint64_t userID) const {
  return KWUserVM::userVMsContainUserWithID(initialUsers_, userID);
}

bool KWContactSelectSearchDatasource::isSelected(uint64_t userID) const {
  return KWUserVM::userVMsContainUserWithID(selectedUsers_, userID);
}

// The tick is fixed when the row is made. The user must not be null; both callers check that.
std::shared_ptr<RZElement> KWContactSelectSearchDatasource::selectRow(const std::shared_ptr<KWUserVM>& user) {
  auto self = platform::sharedSelf(this);
  auto row = KWContactSelectElement::create(user);
  row->addTarget(self, &KWContactSelectSearchDatasource::didTapCell);
  row->setChecked(isSelected(user->userId));
  return row;
}

// Matching users come first, then matching tags. A tag's users are not tested against the text:
// with "wor", a tag "Work" with three users, one of them initial, opens with the other two,
// whatever their names. A user can therefore show both alone and under a tag.
KWContactsSearchBaseDatasource::Sections KWContactSelectSearchDatasource::filterElementsWithDatasourceContent(
    const KWContactsSearchContent& content, const std::string& text) {
  RZElement::Elements userRows;
  for (const auto& user : content.users) {
    if (!user || isInitial(user->userId) || !isUser(*user, text)) continue;
    userRows.push_back(selectRow(user));
  }
  RZElement::Elements tagRows;
  for (const auto& tag : content.tags) {
    if (!tag || tag->taggedUserCount() == 0 || !containsIgnoringCase(tag->name(), text)) continue;
    RZElement::Elements children;
    for (const auto& user : tag->taggedUserVMArr())
      if (user && !isInitial(user->userId)) children.push_back(selectRow(user));
    // The earlier count includes initial users, so a tag can pass it and still end up with no rows
    // here.
    if (children.empty()) continue;
    auto row = KWTagElement::create(tag);
    row->setChildren(std::move(children));
    row->setIsChildrenActive(true);
    row->setDisplayName(tag->name());
    tagRows.push_back(row);
  }
  userRows.insert(userRows.end(), tagRows.begin(), tagRows.end());
  return sectionOf(std::move(userRows));
}

void KWContactSelectSearchDatasource::didTapCell(RZElement& element) {
  if (auto* row = dynamic_cast<KWContactSelectElement*>(&element); row && row->user())
    forwardTap(row->user());
}

}  // namespace tolvan
