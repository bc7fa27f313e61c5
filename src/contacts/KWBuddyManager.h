#pragma once
// The manager of buddies: replaced with every session. It keeps the user's
// buddy list in the store in step with the messenger (the login's refreshes,
// the buddy operations, the server's buddy notifies and the replays of the
// user's other sessions) and hands out the buddies as the user manager's
// view models.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "hub/KWManager.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace tolvan {

class MoxTCPPacket;
class MoxDataBuddyNotifyRequest;
class MoxDataBuddyRenameRequest;
class KWUserVM;
struct MoxNetworkRequestResult;

class KWBuddyManager : public KWManager {
 public:
  using Nil = rx::Signal<rx::Unit>;
  using PacketPtr = std::shared_ptr<MoxTCPPacket>;

  explicit KWBuddyManager(KWClientStream& stream);
  ~KWBuddyManager() override;
  // Hears its notifies and syncs (see KWManager::make).
  void start() override;

  void streamDidLoadAllManagers() override;

  // Stores the buddy ids (buddies the list no longer names are dropped from
  // the buddy list, not deleted) and the list's version. A reply without a
  // readable body fails and changes nothing.
  Nil requestBuddyUidList();
  // Resets statuses, then stores the buddies' basic info, statuses, aliases
  // and the list's attribute and basic versions.
  Nil requestBuddyInfoList();
  // Asks for the basic info of buddies that have none yet.
  void requestUpdatedBuddyBasicInfoIfNeeded();

  // A buddy request with a greeting (UTF-8; none sends no message). The
  // reply packet is the value; nothing is stored.
  rx::Signal<PacketPtr> addBuddy(uint64_t userID, const std::optional<std::string>& message);
  rx::Signal<PacketPtr> requestAddBuddy(uint64_t userID, std::optional<std::vector<uint8_t>> message);
  // Fails at once with the reserved-nickname error for a reserved alias.
  Nil setRename(const std::string& rename, uint64_t userID);
  Nil requestRename(const std::string& rename, uint64_t userID);
  // Fails at once with the manager's nil-result error for a user not stored.
  Nil deleteBuddy(uint64_t userID);
  Nil requestDeleteBuddy(uint64_t userID);
  // A buddy is blacklisted on the server; anyone else has the chat blocked.
  Nil blacklistBuddy(uint64_t userID);
  Nil requestBlacklistBuddy(uint64_t userID);
  Nil blockBuddy(uint64_t userID, bool block);

  // The digests: what a reply, notify or replay does to the store.
  Nil digestMoxDataBuddyRenameRequest(std::shared_ptr<MoxDataBuddyRenameRequest> request);
  Nil digestBuddyDelete(uint64_t userID);
  Nil digestMoxDataBuddyNotifyRequest(std::shared_ptr<MoxDataBuddyNotifyRequest> notify);

  // The aliases the server keeps for itself (exact match): the messenger's
  // list (`MoxConstantObj` of the hub's file folder) unless set here.
  void setReservedNicknames(std::vector<std::string> names) { reservedNicknames_ = std::move(names); }
  std::vector<std::string> reservedNicknames() const;

  // The buddies as view models, built from the main context on first use;
  // empty with no buddy list stored.
  const std::vector<std::shared_ptr<KWUserVM>>& buddies();
  const std::unordered_map<uint64_t, std::shared_ptr<KWUserVM>>& buddyMap() const { return buddyMap_; }
  // Sends after every rebuild of the view models.
  rx::Signal<rx::Unit> didUpdateBuddyList() const { return didUpdateBuddyList_.signal(); }
  // The store changed the buddy list: rebuilds the view models.
  void processBuddyListChanges();

  static std::string requestIDForSearchString(const std::string& search) { return "searching_" + search; }

 private:
  void registerForNotify();
  void registerForSyncs();
  Nil writeBlacklisted(uint64_t userID);
  bool rebuildBuddies();

  std::optional<std::vector<std::string>> reservedNicknames_;
  std::optional<std::vector<std::shared_ptr<KWUserVM>>> buddies_;
  std::unordered_map<uint64_t, std::shared_ptr<KWUserVM>> buddyMap_;
  rx::Subject<rx::Unit> didUpdateBuddyList_;
};

}  // namespace tolvan
