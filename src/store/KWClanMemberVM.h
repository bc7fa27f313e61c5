#pragma once
// One member of a clan: the user and the role the server gives (1 owner).

#include <cstdint>

namespace tolvan {

class KWClanMemberVM {
 public:
  static constexpr uint32_t kRoleOwner = 1;
  // The role the placeholder of a clan without details gives the current user.
  static constexpr uint32_t kRolePlaceholder = 3;

  KWClanMemberVM(uint64_t memberID, uint32_t role) : memberID_(memberID), role_(role) {}
  uint64_t memberID() const { return memberID_; }
  uint32_t role() const { return role_; }
  bool operator==(const KWClanMemberVM&) const = default;

 private:
  uint64_t memberID_;
  uint32_t role_;
};

}  // namespace tolvan
