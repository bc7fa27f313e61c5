#pragma once
// Test-only: the view models' services of a test. The signed-in user is
// `userID`, the store's main context is `context`'s (none once it has gone),
// the users in `blocked` are blocked, a tag's users are `tagged` (each ask
// counted in taggedAsked), every tag gets a fresh view model reading these
// services and no stored user has a view model; a test that has its own
// users overrides userVMsForUserIDs.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "store/KWTagVM.h"
#include "store/KWViewModelServices.h"

namespace tolvan::testing {

class KWViewModelTestServices : public KWViewModelServices,
                                public std::enable_shared_from_this<KWViewModelTestServices> {
 public:
  uint64_t currentUserID() const override { return userID; }
  std::shared_ptr<platform::store::ObjectContext> mainContext() const override { return context.lock(); }
  bool isUserBlocked(uint64_t id) const override { return blocked.contains(id); }
  std::vector<std::shared_ptr<KWUserVM>> userVMsForUserIDs(const std::vector<uint64_t>&) const override {
    return {};
  }
  std::vector<std::shared_ptr<KWTagVM>> tagVMArrWithMoxTagArr(
      const std::vector<MoxTag>& tags) const override {
    return kwTagVMsOf(tags, shared_from_this());
  }
  std::vector<std::shared_ptr<KWUserVM>> taggedUserVMArrOfTag(uint64_t) const override {
    ++taggedAsked;
    return tagged;
  }

  uint64_t userID = 0;
  std::weak_ptr<platform::store::ObjectContext> context;
  std::set<uint64_t> blocked;
  std::vector<std::shared_ptr<KWUserVM>> tagged;
  mutable int taggedAsked = 0;
};

}  // namespace tolvan::testing
