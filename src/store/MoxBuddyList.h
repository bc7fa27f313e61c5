#pragma once
// "MoxBuddyList": the account holder's one buddy list row, its versions and
// its buddies.

#include <vector>

#include "platform/store/ObjectContext.h"
#include "store/MoxModel.h"

namespace tolvan {

class MoxUser;

class MoxBuddyList : public MoxBuddyListBase {
 public:
  using MoxBuddyListBase::MoxBuddyListBase;
  MoxBuddyList() : MoxBuddyListBase(nullptr) {}
  explicit operator bool() const { return object() != nullptr; }

  // Every user in a buddy list.
  static std::vector<MoxUser> buddiesInContext(platform::store::ObjectContext& context);
  static MoxBuddyList fetchCurrentUserBuddyListContext(platform::store::ObjectContext& context);
  // A new row (versions 0) when none is stored.
  static MoxBuddyList getOrCreateCurrentUserBuddyListContext(platform::store::ObjectContext& context);

  std::vector<MoxUser> buddies() const;
  bool addBuddy(const MoxUser& user);
  bool removeBuddy(const MoxUser& user);
};

}  // namespace tolvan
