#pragma once
// "MoxDiscussionMember": one member of a discussion with its role (0 member,
// 1 owner; a row without a role reads as a member). A discussion has at most
// one row per user and at most one owner row.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/store/ObjectContext.h"
#include "store/MoxModel.h"

namespace tolvan {

class MoxDiscussionMember : public MoxDiscussionMemberBase {
 public:
  using MoxDiscussionMemberBase::MoxDiscussionMemberBase;
  MoxDiscussionMember() : MoxDiscussionMemberBase(nullptr) {}
  explicit operator bool() const { return object() != nullptr; }

  static constexpr uint16_t kRoleMember = 0;
  static constexpr uint16_t kRoleOwner = 1;
  static constexpr uint16_t kRoleAll = 2;  // the filter for every row, with or without a role

  static std::vector<uint64_t> memberIDArrForDiscussion(uint64_t discussionID, uint16_t role,
                                                        platform::store::ObjectContext& context);
  static std::unordered_map<uint64_t, MoxDiscussionMember> fetchAllDiscussionMemberMapForDiscussion(
      uint64_t discussionID, platform::store::ObjectContext& context);
  static std::unordered_map<uint64_t, MoxDiscussionMember> fetchDiscussionMemberMap(
      const std::vector<uint64_t>& userIDs, uint64_t discussionID, platform::store::ObjectContext& context);
  // Inserts a row (the caller has made the user's row).
  static MoxDiscussionMember insert(uint64_t discussionID, uint64_t userID, uint16_t role,
                                    platform::store::ObjectContext& context);
};

}  // namespace tolvan
