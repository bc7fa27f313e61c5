#pragma once
// A discussion as screens show it, filled from a "MoxDiscussion" row and its
// member rows on the main context.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "util/store/KWViewModel.h"

namespace tolvan {

class KWViewModelServices;
class KWUserVM;
class MoxDiscussion;

class KWDiscussionVM : public KWViewModel {
 public:
  KW_VIEW_MODEL(KWDiscussionVM)

  KWDiscussionVM() = default;
  // `services`: its hub's (the members and the store it reads the row's members from).
  explicit KWDiscussionVM(const MoxDiscussion& discussion,
                          std::shared_ptr<const KWViewModelServices> services = nullptr)
      : services_(std::move(services)) {
    updateWithMoxDiscussion(discussion);
  }
  void updateWithMoxDiscussion(const MoxDiscussion& discussion);
  // Reloads the member ids from the main context; the owner stays.
  void updateDiscussionMembership();

  uint64_t discussionID() const { return discussionID_; }
  uint32_t flag() const { return flag_; }
  uint32_t maxMemberCount() const { return maxMemberCount_; }
  const std::string& name() const { return name_; }
  const std::vector<uint64_t>& memberIDArr() const { return memberIDArr_; }
  uint64_t ownerID() const { return ownerID_; }

  std::vector<std::shared_ptr<KWUserVM>> memberVMArr() const;
  // The name, else the default name with the id.
  std::string displayName() const;
  bool isUserMember(uint64_t userID) const;
  bool isCurrentUserMember() const;
  bool isCurrentUserOwner() const;
  // The name or the id in decimal contains the text, ignoring case; an empty
  // text matches nothing.
  bool filterWithSearchString(const std::string& text) const;

  // The hub's view-model services (kwViewModelServices), set by the manager
  // that makes this view model; without them it answers empty.
  void setServices(std::shared_ptr<const KWViewModelServices> services) { services_ = std::move(services); }
  const std::shared_ptr<const KWViewModelServices>& services() const { return services_; }

 private:
  std::shared_ptr<const KWViewModelServices> services_;
  uint64_t discussionID_ = 0;
  uint32_t flag_ = 0;
  uint32_t maxMemberCount_ = 0;
  std::string name_;
  std::vector<uint64_t> memberIDArr_;
  uint64_t ownerID_ = 0;
};

}  // namespace tolvan
