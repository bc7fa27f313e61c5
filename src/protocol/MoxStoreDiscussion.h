#pragma once
// What the discussion packet utility needs of the store's discussion entity.

#include <cstdint>
#include <optional>
#include <string>

namespace tolvan {

class MoxStoreDiscussion {
 public:
  virtual ~MoxStoreDiscussion() = default;

  virtual std::int64_t discussionIDValue() const = 0;
  virtual void setName(std::optional<std::string> value) = 0;
  // The member with this id becomes the owner (role 1), every other member
  // role 0; a member record is made for the owner when it has none. Runs in
  // the entity's own store context.
  virtual void setOwner(std::uint64_t ownerUid) = 0;
  virtual void setMaxMemberCount(std::uint32_t value) = 0;
  virtual void setFlag(std::uint32_t value) = 0;
  virtual void setInfoVersion(std::uint32_t value) = 0;
};

}  // namespace tolvan
