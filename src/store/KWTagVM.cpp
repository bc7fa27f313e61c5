/*
 * Copies a tag row's values into a view model: name, id and count stay as of the last update,
 * while the tagged users are asked for on each call.
 */
#include "store/KWTagVM.h"

#include "store/KWViewModelServices.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"

namespace tolvan {

void KWTagVM::updateWithMoxTag(const MoxTag& tag) {
  // An empty tag leaves the earlier values in place.
  if (!tag) return;
  setObjectID(tag.object()->objectID());
  name_ = tag.nameValue();
  tagID_ = tag.tagID();
  taggedUserCount_ = tag.taggedUsers().size();
}

std::vector<std::shared_ptr<KWUserVM>> KWTagVM::taggedUserVMArr() const {
  if (taggedUserCount_ == 0) return {};
  return kwViewModelServicesOrNone(services_).taggedUserVMArrOfTag(tagID_);
}

std::vector<std::shared_ptr<KWTagVM>> kwTagVMsOf(const std::vector<MoxTag>& tags,
                                                 const std::shared_ptr<const KWViewModelServices>& services) {
  std::vector<std::shared_ptr<KWTagVM>> fresh;
  for (const auto& tag : tags) {
    // Empty tags are skipped, so the result can be shorter than the input.
    if (!tag) continue;
    fresh.push_back(std::make_shared<KWTagVM>(tag));
    fresh.back()->setServices(services);
  }
  return fresh;
}

}  // namespace tolvan
