#include "store/KWTagVM.h"

#include "store/KWViewModelServices.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"

namespace tolvan {

void KWTagVM::updateWithMoxTag(const MoxTag& tag) {
  if (!tag) return;
  setObjectID(tag.object()->objectID());
  name_ = tag.nameValue();
  tagID_ = tag.tagID();
  taggedUserCount_ = tag.taggedUsers().size();
}

std::vector<std::shared_ptr<KWUserVM>> KWTagVM::taggedUserVMArr() const {
  if (taggedUserCount_ == 0) return {};
  const auto& services = kwViewModelServicesOrNone(services_);
  return services.taggedUserVMArrOfTag ? services.taggedUserVMArrOfTag(tagID_)
                                       : std::vector<std::shared_ptr<KWUserVM>>{};
}

}  // namespace tolvan
