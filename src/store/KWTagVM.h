#pragma once
// A buddy tag as screens show it, filled from a "MoxTag" row.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "util/store/KWViewModel.h"

namespace tolvan {

class KWViewModelServices;
class KWUserVM;
class MoxTag;

class KWTagVM : public KWViewModel {
 public:
  KW_VIEW_MODEL(KWTagVM)

  KWTagVM() = default;
  explicit KWTagVM(const MoxTag& tag) { updateWithMoxTag(tag); }
  void updateWithMoxTag(const MoxTag& tag);

  const std::string& name() const { return name_; }
  uint64_t tagID() const { return tagID_; }
  // The number of tagged users at the last update.
  uint64_t taggedUserCount() const { return taggedUserCount_; }
  // Asks the tag manager only when the tag had users at its last update.
  std::vector<std::shared_ptr<KWUserVM>> taggedUserVMArr() const;

  // The hub's view-model services (kwViewModelServices), set by the manager
  // that makes this view model; without them it answers empty.
  void setServices(std::shared_ptr<const KWViewModelServices> services) { services_ = std::move(services); }
  const std::shared_ptr<const KWViewModelServices>& services() const { return services_; }

 private:
  std::shared_ptr<const KWViewModelServices> services_;
  std::string name_;
  uint64_t tagID_ = 0;
  uint64_t taggedUserCount_ = 0;
};

// A fresh view model of each tag, reading `services` (the view models of a
// hub without its tag manager).
std::vector<std::shared_ptr<KWTagVM>> kwTagVMsOf(const std::vector<MoxTag>& tags,
                                                 const std::shared_ptr<const KWViewModelServices>& services);

}  // namespace tolvan
