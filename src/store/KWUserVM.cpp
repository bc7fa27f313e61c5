#include "store/KWUserVM.h"

#include <algorithm>

#include "platform/store/ObjectContext.h"
#include "platform/store/TextFolding.h"
#include "store/KWTagVM.h"
#include "store/KWUserUtils.h"
#include "store/KWViewModelServices.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {

std::optional<std::string> optionalString(const MoxUser& user, const char* name) {
  auto v = user.object()->value(name);
  if (v.isNull()) return std::nullopt;
  return v.string();
}

bool nonEmpty(const std::optional<std::string>& s) {
  return s && !s->empty();
}

bool containsFolded(const std::string& haystack, const std::string& foldedNeedle) {
  return platform::store::foldText(haystack, platform::store::kCaseInsensitive).find(foldedNeedle) !=
         std::string::npos;
}

}  // namespace

void KWUserVM::updateWithUser(const MoxUser& user) {
  if (!user) return;
  setObjectID(user.object()->objectID());
  userId = user.userID();
  auto avatar = user.object()->value("avatarID");
  avatarId = avatar.isNull() ? std::nullopt : std::optional<std::vector<uint8_t>>(avatar.bytes());
  status = static_cast<uint32_t>(user.statusValue());
  nickname = optionalString(user, "nickname");
  rename = optionalString(user, "rename");
  username = optionalString(user, "username");
  signature = optionalString(user, "signature");
  isBuddy = user.isBuddy();
  isFacebookConnected = user.isFacebookConnectedValue();
  hasBasicInfo = user.basicInfoVersionValue() != 0;
  energy = user.energyValue();
  vorns = user.vornsValue();
  usernameQuota = user.usernameQuotaValue();
  passwordQuota = user.passwordQuotaValue();
}

std::vector<std::shared_ptr<KWTagVM>> KWUserVM::taggedAs() const {
  const auto& services = kwViewModelServicesOrNone(services_);
  auto context = services.mainContext();
  if (!context) return {};
  return services.tagVMArrWithMoxTagArr(MoxTag::userTaggedArr(userId, *context));
}

std::string KWUserVM::defaultName() const {
  // The phrase is downloaded text: it fills the id in through the safe formatter only.
  return formatPhrase(localizedPhrase("ky_user_name_default"), {userId});
}

std::string KWUserVM::displayName() const {
  if (nonEmpty(rename)) return *rename;
  if (nonEmpty(nickname)) return *nickname;
  if (nonEmpty(username)) return *username;
  return defaultName();
}

std::string KWUserVM::displayNameOrMe() const {
  const auto& services = kwViewModelServicesOrNone(services_);
  const uint64_t me = services.currentUserID();
  if (me != 0 && userId == me) return localizedPhrase("ky_title_me");
  return displayName();
}

std::optional<std::string> KWUserVM::formalName() const {
  return nonEmpty(nickname) ? nickname : username;
}

std::string KWUserVM::zubID() const {
  return username ? *username : defaultName();
}

std::optional<std::string> KWUserVM::userStatusString() const {
  const char* key = nullptr;
  switch (status) {
    case MoxUser::kStatusOffline:
    case MoxUser::kStatusMobileAppearOffline:
    case MoxUser::kStatusPcAppearOffline:
      key = "ky_label_status_offline";
      break;
    case MoxUser::kStatusMobileInactive:
    case MoxUser::kStatusMobileActive:
      key = "ky_label_status_mobile";
      break;
    case MoxUser::kStatusPcAway:
      key = "ky_label_status_away";
      break;
    case MoxUser::kStatusPcSilent:
      key = "ky_label_status_silent";
      break;
    case MoxUser::kStatusPcBusy:
      key = "ky_label_status_busy";
      break;
    case MoxUser::kStatusPcGaming:
      key = "ky_label_status_gaming";
      break;
    case MoxUser::kStatusPcOnline:
      key = "ky_label_status_online";
      break;
    default:
      return std::nullopt;
  }
  return localizedPhrase(key);
}

bool KWUserVM::isOnline() const {
  return status != MoxUser::kStatusOffline && status != MoxUser::kStatusPcAppearOffline &&
         status != MoxUser::kStatusMobileAppearOffline;
}

bool KWUserVM::isBlocked() const {
  const auto& services = kwViewModelServicesOrNone(services_);
  return services.isUserBlocked(userId);
}

bool KWUserVM::isBlacklisted() const {
  return !isBuddy && isBlocked();
}

bool KWUserVM::isDeleted() const {
  return KWUserUtils::isDeleted(buddyStatus);
}

bool KWUserVM::canBeAddedAsABuddy() const {
  return KWUserUtils::canBeAddedAsABuddy(buddyStatus);
}

bool KWUserVM::canSendMessage() const {
  return KWUserUtils::canSendMessage(buddyStatus);
}

bool KWUserVM::filterWithSearchString(const std::string& text) const {
  if (text.empty()) return false;
  auto needle = platform::store::foldText(text, platform::store::kCaseInsensitive);
  for (const auto* field : {&rename, &nickname, &username}) {
    if (*field && containsFolded(**field, needle)) return true;
  }
  return containsFolded(std::to_string(userId), needle);
}

bool KWUserVM::userVMsContainUserWithID(const std::vector<std::shared_ptr<KWUserVM>>& users,
                                        uint64_t userID) {
  return std::any_of(users.begin(), users.end(), [&](const auto& u) { return u && u->userId == userID; });
}

}  // namespace tolvan
