/*
 * Copies a discussion row into plain fields and reads its member ids and owner through the main
 * context that the services give. The membership questions and the search then work on these
 * copies, so they show the state of the last update, not later changes in the store.
 */
#include "store/KWDiscussionVM.h"

#include <algorithm>

#include "platform/store/ObjectContext.h"
#include "platform/store/TextFolding.h"
#include "store/KWViewModelServices.h"
#include "store/MoxDiscussion.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

void KWDiscussionVM::updateWithMoxDiscussion(const MoxDiscussion& discussion) {
  // An empty row leaves the earlier contents untouched.
  if (!discussion) return;
  setObjectID(discussion.object()->objectID());
  discussionID_ = discussion.discussionID();
  flag_ = static_cast<uint32_t>(discussion.flagValue());
  maxMemberCount_ = static_cast<uint32_t>(discussion.maxMemberCountValue());
  name_ = discussion.nameValue();
  // Cleared before the context is asked for, so that without one the members and owner of an
  // earlier row do not stay behind.
  memberIDArr_.clear();
  ownerID_ = 0;
  if (auto context = kwViewModelServicesOrNone(services_).mainContext()) {
    memberIDArr_ = MoxDiscussion::memberIDArrForDiscussion(discussionID_, *context);
    ownerID_ = discussion.ownerIDContext(*context);
  }
}

void KWDiscussionVM::updateDiscussionMembership() {
  // Without a context the previous member ids stay, unlike in the full update.
  if (auto context = kwViewModelServicesOrNone(services_).mainContext())
    memberIDArr_ = MoxDiscussion::memberIDArrForDiscussion(discussionID_, *context);
}

std::vector<std::shared_ptr<KWUserVM>> KWDiscussionVM::memberVMArr() const {
  return kwViewModelServicesOrNone(services_).userVMsForUserIDs(memberIDArr_);
}

std::string KWDiscussionVM::displayName() const {
  if (!name_.empty()) return name_;
  // Downloaded phrase: the id goes in through the safe formatter only.
  return formatPhrase(localizedPhrase("ky_group_name_default"), {discussionID_});
}

bool KWDiscussionVM::isUserMember(uint64_t userID) const {
  return std::find(memberIDArr_.begin(), memberIDArr_.end(), userID) != memberIDArr_.end();
}

bool KWDiscussionVM::isCurrentUserMember() const {
  return isUserMember(kwViewModelServicesOrNone(services_).currentUserID());
}

bool KWDiscussionVM::isCurrentUserOwner() const {
  // An owner id of 0 means none is known. The check keeps it from matching a current user id that
  // is also 0.
  return ownerID_ != 0 && ownerID_ == kwViewModelServicesOrNone(services_).currentUserID();
}

bool KWDiscussionVM::filterWithSearchString(const std::string& text) const {
  // Needed because find would report an empty needle in every string.
  if (text.empty()) return false;
  auto needle = platform::store::foldText(text, platform::store::kCaseInsensitive);
  // Text and needle are folded the same way, or their cases could differ. The id matches by its
  // digits, so "12" finds 4123.
  auto matches = [&](const std::string& s) {
    return platform::store::foldText(s, platform::store::kCaseInsensitive).find(needle) != std::string::npos;
  };
  return matches(name_) || matches(std::to_string(discussionID_));
}

}  // namespace tolvan
