/*
 * Reads the member rows of a discussion, as a list of user ids or as a map keyed by user id, and
 * inserts new ones. The list keeps one entry per row, while the maps fold duplicate rows of a user
 * into one.
 */
#include "store/MoxDiscussionMember.h"

#include "store/MoxFetching.h"

namespace tolvan {

using platform::store::FetchRequest;
using platform::store::key;
using platform::store::ObjectContext;

namespace {

std::unordered_map<uint64_t, MoxDiscussionMember> byUser(
    const std::vector<platform::store::ObjectPtr>& rows) {
  std::unordered_map<uint64_t, MoxDiscussionMember> map;
  for (const auto& o : rows) {
    MoxDiscussionMember m(o);
    map[static_cast<uint64_t>(m.userIDValue())] = m;  // a later row wins
  }
  return map;
}

}  // namespace

std::vector<uint64_t> MoxDiscussionMember::memberIDArrForDiscussion(uint64_t discussionID, uint16_t role,
                                                                    ObjectContext& context) {
  auto where = key("discussionID") == discussionID;
  // kRoleAll is not compared with the stored role; it leaves the role condition out, so rows of
  // every role match.
  if (role != kRoleAll) where = where && key("role") == role;
  std::vector<uint64_t> ids;
  for (auto& o : mox::fetchObjects(context, FetchRequest(kEntityName).where(where))) {
    ids.push_back(static_cast<uint64_t>(MoxDiscussionMember(o).userIDValue()));
  }
  return ids;
}

std::unordered_map<uint64_t, MoxDiscussionMember>
MoxDiscussionMember::fetchAllDiscussionMemberMapForDiscussion(uint64_t discussionID, ObjectContext& context) {
  return byUser(
      mox::fetchObjects(context, FetchRequest(kEntityName).where(key("discussionID") == discussionID)));
}

// Users without a row in this discussion are absent from the map, so callers must look an id up
// rather than assume an entry.
std::unordered_map<uint64_t, MoxDiscussionMember> MoxDiscussionMember::fetchDiscussionMemberMap(
    const std::vector<uint64_t>& userIDs, uint64_t discussionID, ObjectContext& context) {
  if (userIDs.empty()) return {};
  return byUser(mox::fetchIn(context, kEntityName, "userID", mox::idValues(userIDs),
                             key("discussionID") == discussionID));
}

// Does not check for an existing row of the same user; that is up to the caller. A null insert
// comes back as is, before any value is set.
MoxDiscussionMember MoxDiscussionMember::insert(uint64_t discussionID, uint64_t userID, uint16_t role,
                                                ObjectContext& context) {
  MoxDiscussionMember m(context.insertNewObject(kEntityName));
  if (!m) return m;
  m.setDiscussionIDValue(static_cast<int64_t>(discussionID));
  m.setUserIDValue(static_cast<int64_t>(userID));
  m.setRoleValue(static_cast<int16_t>(role));
  return m;
}

}  // namespace tolvan
