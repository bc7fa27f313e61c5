#pragma once
// What the buddy packet utility needs of the store's buddy list entity.

#include <cstdint>

namespace tolvan {

class MoxStoreBuddyList {
 public:
  virtual ~MoxStoreBuddyList() = default;

  virtual void setBuddyAttributeVersion(std::uint32_t value) = 0;
  virtual void setBuddyUserBasicVersion(std::uint32_t value) = 0;
};

}  // namespace tolvan
