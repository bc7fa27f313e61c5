/*
 * Looks up and creates discussion rows and edits their membership through the object context the
 * caller passes in. The membership edits fetch the rows they concern, compare them with the wanted
 * user ids, then delete, insert or change roles as needed. Methods that may insert stop when their
 * first fetch gives no result, because taking that for an empty answer would add second rows for
 * ids already stored. No method here calls save, so saving the context is left to the caller.
 */
#include "store/MoxDiscussion.h"

#include <unordered_set>

#include "store/MoxDiscussionMember.h"
#include "store/MoxFetching.h"
#include "store/MoxUser.h"

namespace tolvan {

using platform::store::FetchRequest;
using platform::store::key;
using platform::store::ObjectContext;

std::vector<MoxDiscussion> MoxDiscussion::allDiscussionContext(ObjectContext& context) {
  return mox::wrapAll<MoxDiscussion>(mox::fetchObjects(context, FetchRequest(kEntityName)));
}

MoxDiscussion MoxDiscussion::fetchDiscussion(uint64_t discussionID, ObjectContext& context) {
  return MoxDiscussion(
      mox::fetchFirst(context, FetchRequest(kEntityName).where(key("discussionID") == discussionID)));
}

std::vector<MoxDiscussion> MoxDiscussion::fetchDiscussionArr(const std::vector<uint64_t>& discussionIDs,
                                                             ObjectContext& context) {
  if (discussionIDs.empty()) return {};
  return mox::wrapAll<MoxDiscussion>(
      mox::fetchIn(context, kEntityName, "discussionID", mox::idValues(discussionIDs)));
}

MoxDiscussion MoxDiscussion::getOrCreateDiscussion(uint64_t discussionID, ObjectContext& context) {
  auto found =
      mox::tryFetch(context, FetchRequest(kEntityName).where(key("discussionID") == discussionID).limit(1));
  if (!found) return {};
  if (!found->empty()) return MoxDiscussion(found->front());
  MoxDiscussion d(context.insertNewObject(kEntityName));
  // The insert can give a null object; the caller then gets a discussion that tests false. The id
  // is stored signed, and discussionID() casts it back to the same unsigned value.
  if (d) d.setDiscussionIDValue(static_cast<int64_t>(discussionID));
  return d;
}

std::vector<MoxDiscussion> MoxDiscussion::getOrCreateDiscussionArr(const std::vector<uint64_t>& discussionIDs,
                                                                   ObjectContext& context) {
  if (discussionIDs.empty()) return {};
  auto found = mox::tryFetchIn(context, kEntityName, "discussionID", mox::idValues(discussionIDs));
  if (!found) return {};
  auto out = mox::wrapAll<MoxDiscussion>(*found);
  // Holds the stored ids and then each new one, so a single insert test skips both existing rows
  // and repeats in the input. With 7 stored and input 5, 7, 5, 9 the result is 7, 5, 9.
  std::unordered_set<uint64_t> have;
  for (const auto& d : out) have.insert(d.discussionID());
  for (auto id : discussionIDs) {
    if (!have.insert(id).second) continue;
    MoxDiscussion d(context.insertNewObject(kEntityName));
    // A null insert ends the loop but keeps what was found or made so far, so the result may lack
    // some of the requested ids.
    if (!d) break;
    d.setDiscussionIDValue(static_cast<int64_t>(id));
    out.push_back(d);
  }
  return out;
}

std::vector<MoxDiscussionMember> MoxDiscussion::currentUserDiscussionMembershipContext(
    uint64_t currentUserID, ObjectContext& context) {
  return mox::wrapAll<MoxDiscussionMember>(mox::fetchObjects(
      context, FetchRequest(MoxDiscussionMember::kEntityName).where(key("userID") == currentUserID)));
}

std::vector<uint64_t> MoxDiscussion::memberIDArrForDiscussion(uint64_t discussionID, ObjectContext& context) {
  return MoxDiscussionMember::memberIDArrForDiscussion(discussionID, MoxDiscussionMember::kRoleAll, context);
}

std::vector<MoxDiscussion> MoxDiscussion::filteredDiscussionOfUser(uint64_t userID, const std::string& text,
                                                                   ObjectContext& context) {
  // The member rows give the ids that limit the search, so a discussion without a row for this
  // user cannot match, whatever its name.
  std::vector<uint64_t> ids;
  for (auto& m : currentUserDiscussionMembershipContext(userID, context)) {
    ids.push_back(static_cast<uint64_t>(m.discussionIDValue()));
  }
  if (ids.empty()) return {};
  // The id is matched as decimal text, so "234" finds discussion 12345 even when its name does not
  // contain those digits.
  auto matches = key("name").contains(text, platform::store::kCaseDiacriticInsensitive) ||
                 key("discussionID").decimalText().contains(text);
  return mox::wrapAll<MoxDiscussion>(mox::fetchObjects(
      context, FetchRequest(kEntityName).where(key("discussionID").in(mox::idValues(ids)) && matches)));
}

// The request sets no order, so if several owner rows exist, whichever is fetched first decides
// the answer.
uint64_t MoxDiscussion::ownerIDContext(ObjectContext& context) const {
  auto owners =
      MoxDiscussionMember::memberIDArrForDiscussion(discussionID(), MoxDiscussionMember::kRoleOwner, context);
  return owners.empty() ? 0 : owners.front();
}

namespace {

// Inserts without looking for existing rows, so callers must pass only users who have none in this
// discussion. The users themselves are fetched or created first, in one call for the whole list.
void insertMembers(uint64_t discussionID, const std::vector<uint64_t>& userIDs, uint16_t role,
                   ObjectContext& context) {
  if (userIDs.empty()) return;
  MoxUser::getOrCreateUserArr(userIDs, context);
  for (auto id : userIDs) MoxDiscussionMember::insert(discussionID, id, role, context);
}

// Ids without repeats, in first-seen order: a discussion has one row per user.
std::vector<uint64_t> moxDiscussionUnique(const std::vector<uint64_t>& ids) {
  std::vector<uint64_t> out;
  std::unordered_set<uint64_t> seen;
  for (auto id : ids) {
    if (seen.insert(id).second) out.push_back(id);
  }
  return out;
}

}  // namespace

void MoxDiscussion::setMemberArr(const std::vector<uint64_t>& userIDs, ObjectContext& context) {
  auto rows = mox::tryFetch(
      context, FetchRequest(MoxDiscussionMember::kEntityName).where(key("discussionID") == discussionID()));
  if (!rows) return;
  // Rows not yet claimed by a wanted user, grouped by user id so that duplicates can be told
  // apart. With rows for users 1, 2, 2, 3 and wanted ids 2, 4, one row of 2 is claimed, 4 goes to
  // the added list, and the rows of 1 and 3 and the second row of 2 remain to be deleted.
  std::unordered_map<uint64_t, std::vector<platform::store::ObjectPtr>> left;
  for (auto& o : *rows) left[static_cast<uint64_t>(MoxDiscussionMember(o).userIDValue())].push_back(o);
  std::vector<uint64_t> added;
  for (auto id : moxDiscussionUnique(userIDs)) {
    auto it = left.find(id);
    if (it == left.end()) {
      added.push_back(id);
      continue;
    }
    // Keep one row (with its role); a second row of the same user goes.
    it->second.erase(it->second.begin());
    if (it->second.empty()) left.erase(it);
  }
  // The role is not looked at here: an owner missing from the list loses the row too, and an empty
  // list removes every member.
  for (auto& [id, stale] : left) {
    for (auto& o : stale) context.deleteObject(o);
  }
  insertMembers(discussionID(), added, MoxDiscussionMember::kRoleMember, context);
}

// One fetch brings both the present owner rows and the new owner's rows, so the loop can demote
// and promote together. If 1 owns the discussion and 2 is a member, setting 2 turns row 1 into a
// member and row 2 into the owner.
void MoxDiscussion::setOwner(uint64_t userID, ObjectContext& context) {
  auto rows = mox::tryFetch(
      context, FetchRequest(MoxDiscussionMember::kEntityName)
                   .where(key("discussionID") == discussionID() &&
                          (key("role") == MoxDiscussionMember::kRoleOwner || key("userID") == userID)));
  if (!rows) return;
  bool ownerHasRow = false;
  for (auto& o : *rows) {
    MoxDiscussionMember m(o);
    // Only the first row of the new owner is promoted; a duplicate falls to the member role, which
    // keeps a single owner row.
    bool isNewOwner = static_cast<uint64_t>(m.userIDValue()) == userID && !ownerHasRow;
    m.setRoleValue(isNewOwner ? MoxDiscussionMember::kRoleOwner : MoxDiscussionMember::kRoleMember);
    ownerHasRow = ownerHasRow || isNewOwner;
  }
  if (!ownerHasRow) insertMembers(discussionID(), {userID}, MoxDiscussionMember::kRoleOwner, context);
}

void MoxDiscussion::addMemberArr(const std::vector<uint64_t>& userIDs, ObjectContext& context) {
  auto ids = moxDiscussionUnique(userIDs);
  if (ids.empty()) return;
  auto rows = mox::tryFetchIn(context, MoxDiscussionMember::kEntityName, "userID", mox::idValues(ids),
                              key("discussionID") == discussionID());
  if (!rows) return;
  // Users who already have a row; they get no second one below, though their role may be reset in
  // this loop.
  std::unordered_set<uint64_t> have;
  for (auto& o : *rows) {
    MoxDiscussionMember m(o);
    have.insert(static_cast<uint64_t>(m.userIDValue()));
    // Adding a member never demotes the owner.
    if (m.roleValue() != MoxDiscussionMember::kRoleOwner) m.setRoleValue(MoxDiscussionMember::kRoleMember);
  }
  std::vector<uint64_t> added;
  for (auto id : ids) {
    if (!have.contains(id)) added.push_back(id);
  }
  insertMembers(discussionID(), added, MoxDiscussionMember::kRoleMember, context);
}

// Removes matching rows whatever their role, so deleting the owner can leave the discussion
// without one, and ownerIDContext then returns 0.
void MoxDiscussion::deleteMembers(const std::vector<uint64_t>& userIDs, ObjectContext& context) {
  if (userIDs.empty()) return;
  for (auto& o : mox::fetchIn(context, MoxDiscussionMember::kEntityName, "userID", mox::idValues(userIDs),
                              key("discussionID") == discussionID())) {
    context.deleteObject(o);
  }
}

}  // namespace tolvan
