#pragma once
// The message view models handed out while they are cached: every screen gets
// the same object for a message, and store updates are applied to it in
// place. The cache belongs to one user's session: it is bound to that user
// and empties itself when asked for another, so no user ever sees another's
// messages. It holds at most `capacity` entries; beyond that the oldest
// entries go (a missing view model is simply built again from its record).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "chat/KWUserBoundCache.h"
#include "store/KWMessageObjectID.h"

namespace tolvan {

class KWMessageVM;
class MoxMessage;

class KWMessageVMCache {
 public:
  static constexpr size_t kDefaultCapacity = 4096;

  explicit KWMessageVMCache(uint64_t userID, size_t capacity = kDefaultCapacity)
      : entries_(userID, capacity) {}

  uint64_t userID() const { return entries_.userID(); }
  // Binds the cache to `userID`, emptying it when that is another user.
  void bindToUser(uint64_t userID) { entries_.bindToUser(userID); }

  std::shared_ptr<KWMessageVM> find(const KWMessageObjectID& id) const { return entries_.find(id); }
  // The cached view model of the record, or a new one that is cached.
  std::shared_ptr<KWMessageVM> messageVMWithMoxMessage(const MoxMessage& message);
  std::vector<std::shared_ptr<KWMessageVM>> messageVMArrWithMoxMessageArr(
      const std::vector<MoxMessage>& messages);
  // Stores a built view model under its message id.
  void insert(std::shared_ptr<KWMessageVM> vm);
  // Updates the cached view models of updated records; others are skipped.
  void processMessageChanges(const std::vector<MoxMessage>& updated);
  void processDeletedMessage(const std::vector<KWMessageObjectID>& ids);

  size_t size() const { return entries_.size(); }
  size_t capacity() const { return entries_.capacity(); }

 private:
  KWUserBoundCache<KWMessageObjectID, KWMessageVM> entries_;
};

}  // namespace tolvan
