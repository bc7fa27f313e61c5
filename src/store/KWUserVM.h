#pragma once
// A user as screens show it, filled from a "MoxUser" row on the main loop:
// the name to show, the presence text, whether the user is online, a buddy,
// blocked or blacklisted, and how a search text matches. It does not follow
// its row; its holder updates it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/store/KWViewModel.h"

namespace tolvan {

class KWViewModelServices;
class KWTagVM;
class MoxUser;

class KWUserVM : public KWViewModel {
 public:
  KW_VIEW_MODEL(KWUserVM)

  // Buddy relations (buddyStatus).
  static constexpr int32_t kRelationNone = 0;
  static constexpr int32_t kRelationNormal = 1;
  static constexpr int32_t kRelationDeleted = 2;
  static constexpr int32_t kRelationBlocked = 4;
  static constexpr int32_t kRelationDeleteAndBlocked = 6;
  static constexpr int32_t kRelationTemp = 8;
  static constexpr int32_t kRelationBeBlocked = 16;

  KWUserVM() = default;
  explicit KWUserVM(const MoxUser& user) { updateWithUser(user); }
  // Copies the row's fields and its id; buddyStatus stays.
  void updateWithUser(const MoxUser& user);

  uint64_t userId = 0;
  std::optional<std::vector<uint8_t>> avatarId;
  uint32_t status = 0;
  std::optional<std::string> nickname;
  std::optional<std::string> rename;
  std::optional<std::string> username;
  std::optional<std::string> signature;
  bool isBuddy = false;
  bool isFacebookConnected = false;
  bool hasBasicInfo = false;
  int32_t energy = 0;
  int32_t vorns = 0;
  int32_t usernameQuota = 0;
  int32_t passwordQuota = 0;
  int32_t buddyStatus = kRelationNone;

  // The avatar view's interface.
  uint64_t avatar_userId() const { return userId; }
  const std::optional<std::vector<uint8_t>>& avatar_avatarId() const { return avatarId; }

  // The user's tags, read from the main context on each call.
  std::vector<std::shared_ptr<KWTagVM>> taggedAs() const;
  // Alias, else nickname, else username, else the default name with the id.
  std::string displayName() const;
  // "Me" for the account holder.
  std::string displayNameOrMe() const;
  // Nickname when not empty, else the username (which may be missing).
  std::optional<std::string> formalName() const;
  // The username when it has a value (also empty), else the default name.
  std::string zubID() const;
  // The presence text, or none for a status without one.
  std::optional<std::string> userStatusString() const;
  bool isOnline() const;
  bool isBlocked() const;
  bool isBlacklisted() const;
  bool isDeleted() const;
  bool canBeAddedAsABuddy() const;
  bool canSendMessage() const;
  // Alias, nickname, username or the id in decimal contains the text,
  // ignoring case; an empty text matches nothing.
  bool filterWithSearchString(const std::string& text) const;

  static bool userVMsContainUserWithID(const std::vector<std::shared_ptr<KWUserVM>>& users, uint64_t userID);

  // The hub's view-model services (kwViewModelServices), set by the manager
  // that makes this view model; without them it answers empty.
  void setServices(std::shared_ptr<const KWViewModelServices> services) { services_ = std::move(services); }
  const std::shared_ptr<const KWViewModelServices>& services() const { return services_; }

 private:
  std::shared_ptr<const KWViewModelServices> services_;
  std::string defaultName() const;
};

}  // namespace tolvan
