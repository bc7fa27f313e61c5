/*
 * Reads and changes the current user's buddy list, a single store object whose "buddies" relation
 * holds the users.
 */
#include "store/MoxBuddyList.h"

#include "store/MoxFetching.h"
#include "store/MoxUser.h"

namespace tolvan {

using platform::store::FetchRequest;
using platform::store::key;
using platform::store::ObjectContext;

std::vector<MoxUser> MoxBuddyList::buddiesInContext(ObjectContext& context) {
  // Asks the users themselves for their link to a list, so no list object has to be fetched first.
  return mox::wrapAll<MoxUser>(mox::fetchObjects(
      context, FetchRequest(MoxUser::kEntityName).where(key("partOfBuddyList").hasValue())));
}

MoxBuddyList MoxBuddyList::fetchCurrentUserBuddyListContext(ObjectContext& context) {
  return MoxBuddyList(mox::fetchFirst(context, FetchRequest(kEntityName)));
}

MoxBuddyList MoxBuddyList::getOrCreateCurrentUserBuddyListContext(ObjectContext& context) {
  auto found = mox::tryFetch(context, FetchRequest(kEntityName).limit(1));
  // A failed fetch is not the same as an empty one: inserting here could add a second list beside
  // one that was merely not read.
  if (!found) return {};  // the store holds one buddy list at most
  if (!found->empty()) return MoxBuddyList(found->front());
  return MoxBuddyList(context.insertNewObject(kEntityName));
}

std::vector<MoxUser> MoxBuddyList::buddies() const {
  return mox::wrapAll<MoxUser>(object()->toMany("buddies"));
}

bool MoxBuddyList::addBuddy(const MoxUser& user) {
  return object()->addToMany("buddies", user.object());
}

bool MoxBuddyList::removeBuddy(const MoxUser& user) {
  return object()->removeFromMany("buddies", user.object());
}

}  // namespace tolvan
