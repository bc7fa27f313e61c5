#pragma once
// Watches the main context of the user's store and reports each batch of
// changes it takes in (the private context's saves, merged), entity by
// entity: first to the manager that keeps view models of that entity (the
// handlers the hub sets), then on one signal per entity. Only inserts and
// updates are reported, never deletions; inserted messages are not reported.
// Main loop only. Destroying the observer completes its signals.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/store/ManagedObject.h"
#include "platform/store/Observation.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "store/KWChatObjectID.h"
#include "store/KWMessageObjectID.h"

namespace platform::store {
class ObjectContext;
struct ObjectsDidChange;
}  // namespace platform::store

namespace tolvan {

enum class KWStoreChangeKind : uint8_t { Inserted = 0, Updated = 1 };

// One entity's changes of one batch: kind to the changed objects of the main
// context by entity key. A kind is present only with at least one object.
template <class Key>
using KWStoreChangeSet = std::map<KWStoreChangeKind, std::unordered_map<Key, platform::store::ObjectPtr>>;

using KWChatChangeSet = KWStoreChangeSet<KWChatObjectID>;
using KWMessageChangeSet = KWStoreChangeSet<KWMessageObjectID>;
using KWIDChangeSet = KWStoreChangeSet<uint64_t>;  // discussions, tags and users by id

class KWStoreObserver : public std::enable_shared_from_this<KWStoreObserver> {
 public:
  // The managers' change handlers; each runs before the entity's signal.
  struct Handlers {
    std::function<void()> processBuddyListChanges;
    std::function<void(const KWChatChangeSet&)> processChatChanges;
    std::function<void(const KWIDChangeSet&)> processDiscussionChanges;
    std::function<void(const KWMessageChangeSet&)> processMessageChanges;
    std::function<void(const KWIDChangeSet&)> processTagChanges;
    std::function<void(const KWIDChangeSet&)> processUserChanges;
  };

  explicit KWStoreObserver(std::shared_ptr<platform::store::ObjectContext> context);
  ~KWStoreObserver();
  // Starts watching the context (made with platform::makeStarted).
  void start();
  KWStoreObserver(const KWStoreObserver&) = delete;
  KWStoreObserver& operator=(const KWStoreObserver&) = delete;

  void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

  rx::Signal<KWChatChangeSet> notifChat() const { return notifChat_.signal(); }
  rx::Signal<KWIDChangeSet> notifDiscussion() const { return notifDiscussion_.signal(); }
  rx::Signal<KWMessageChangeSet> notifMessage() const { return notifMessage_.signal(); }
  rx::Signal<KWIDChangeSet> notifTag() const { return notifTag_.signal(); }
  rx::Signal<KWIDChangeSet> notifUser() const { return notifUser_.signal(); }

  // Builds one batch's change sets and hands them out.
  void processNotification(const platform::store::ObjectsDidChange& change);

 private:
  struct Batch {
    bool buddyList = false;
    KWChatChangeSet chats;
    KWIDChangeSet discussions;
    KWMessageChangeSet messages;
    KWIDChangeSet tags;
    KWIDChangeSet users;
  };
  void add(Batch& batch, const platform::store::ObjectPtr& object, KWStoreChangeKind kind);
  void digestSignalInfo(const Batch& batch);

  std::shared_ptr<platform::store::ObjectContext> context_;
  platform::Subscription notifObserver_;
  Handlers handlers_;
  rx::Subject<KWChatChangeSet> notifChat_;
  rx::Subject<KWIDChangeSet> notifDiscussion_;
  rx::Subject<KWMessageChangeSet> notifMessage_;
  rx::Subject<KWIDChangeSet> notifTag_;
  rx::Subject<KWIDChangeSet> notifUser_;
};

}  // namespace tolvan
