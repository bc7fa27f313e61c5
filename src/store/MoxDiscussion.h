#pragma once
// "MoxDiscussion": a group chat the account holder takes part in. Its members
// are the "MoxDiscussionMember" rows with its id.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/ObjectContext.h"
#include "store/MoxModel.h"

namespace tolvan {

class MoxDiscussionMember;

class MoxDiscussion : public MoxDiscussionBase {
 public:
  using MoxDiscussionBase::MoxDiscussionBase;
  MoxDiscussion() : MoxDiscussionBase(nullptr) {}
  explicit operator bool() const { return object() != nullptr; }
  uint64_t discussionID() const { return static_cast<uint64_t>(discussionIDValue()); }

  static constexpr uint32_t kFlagPermanent = 1;
  static constexpr uint32_t kFlagAppGroup = 257;

  static std::vector<MoxDiscussion> allDiscussionContext(platform::store::ObjectContext& context);
  static MoxDiscussion fetchDiscussion(uint64_t discussionID, platform::store::ObjectContext& context);
  static std::vector<MoxDiscussion> fetchDiscussionArr(const std::vector<uint64_t>& discussionIDs,
                                                       platform::store::ObjectContext& context);
  static MoxDiscussion getOrCreateDiscussion(uint64_t discussionID, platform::store::ObjectContext& context);
  // The stored ones, then one new row per id without one, in input order.
  static std::vector<MoxDiscussion> getOrCreateDiscussionArr(const std::vector<uint64_t>& discussionIDs,
                                                             platform::store::ObjectContext& context);
  static std::vector<MoxDiscussionMember> currentUserDiscussionMembershipContext(
      uint64_t currentUserID, platform::store::ObjectContext& context);
  // Every member, the owner included.
  static std::vector<uint64_t> memberIDArrForDiscussion(uint64_t discussionID,
                                                        platform::store::ObjectContext& context);
  // The user's discussions whose name contains the text (ignoring case and
  // diacritics) or whose id in decimal contains it.
  static std::vector<MoxDiscussion> filteredDiscussionOfUser(uint64_t userID, const std::string& text,
                                                             platform::store::ObjectContext& context);

  // The owner's user id, 0 without an owner row.
  uint64_t ownerIDContext(platform::store::ObjectContext& context) const;
  // The member rows become exactly these users; kept rows keep their role.
  void setMemberArr(const std::vector<uint64_t>& userIDs, platform::store::ObjectContext& context);
  // The user becomes the only owner (a row is made when it has none).
  void setOwner(uint64_t userID, platform::store::ObjectContext& context);
  // Adds the users as members; the owner's row keeps its role.
  void addMemberArr(const std::vector<uint64_t>& userIDs, platform::store::ObjectContext& context);
  void deleteMembers(const std::vector<uint64_t>& userIDs, platform::store::ObjectContext& context);
};

}  // namespace tolvan
