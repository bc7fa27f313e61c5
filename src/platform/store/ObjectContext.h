#pragma once
// A context over one SQLite connection of a store. The main context reads on
// the main loop and takes the writing context's saves by merge; the private
// context is the only writer and runs on its own serial queue.
//
// The writer keeps its unsaved changes in objects and writes them into an
// open transaction of its connection before each fetch ("flush"), so its
// fetches see its own inserts, changes and deletes; save commits that
// transaction and rollback discards it. Readers never see uncommitted data.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Result.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/FetchCompiler.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObject.h"
#include "platform/store/Notifications.h"
#include "platform/store/Observation.h"

struct sqlite3_stmt;

namespace platform {
class SerialQueue;
}

namespace platform::store {

class Connection;
struct FaultBatch;

class ObjectContext : public std::enable_shared_from_this<ObjectContext> {
 public:
  enum class Kind { Main, Private };

  ObjectContext(Kind kind, std::shared_ptr<const Model> model, std::unique_ptr<Connection> connection,
                const std::string& queueName);
  ~ObjectContext();
  ObjectContext(const ObjectContext&) = delete;
  ObjectContext& operator=(const ObjectContext&) = delete;

  Kind kind() const { return kind_; }
  bool isReadOnly() const { return kind_ == Kind::Main; }
  const Model& model() const { return *model_; }

  // Runs work on the context's queue: later, or now and waits for it (inline
  // when already there). The main context's queue is the main loop, so
  // waiting on it from another thread needs the main loop to be running.
  // Waiting on the main context from a writer's queue is refused (the main
  // loop may itself be waiting for that queue): the process stops with a
  // message naming the fault; use perform to hand work to the main loop.
  void perform(Task work);
  void performAndWait(const Task& work);
  bool isOnQueue() const;
  // How many units have been handed to the queue so far, counted once each
  // is queued: a caller that saw no change between two readings knows that
  // nothing was queued behind its own unit meanwhile (store/KWStoreWriteGroup).
  uint64_t queuedCount() const { return unitsQueued_.load(std::memory_order_acquire); }

  // A new object with the entity's default values; null on the read-only
  // context or for an unknown entity.
  ObjectPtr insertNewObject(std::string_view entityName);
  ObjectPtr insertNewObject(const EntityDescription& entity);
  // Marks the object deleted and applies the links' delete rules.
  void deleteObject(const ObjectPtr& object);

  // The context's object for an id, as a fault when not yet held (no I/O).
  ObjectPtr objectWithID(const ObjectID& id);
  // The object with its values loaded, or an error when it has no row.
  Result<ObjectPtr> existingObjectWithID(const ObjectID& id);
  // The object when the context holds it now, else null.
  ObjectPtr registeredObject(const ObjectID& id) const;

  Result<std::vector<ObjectPtr>> fetch(const FetchRequest& request);
  Result<std::vector<ObjectID>> fetchObjectIDs(const FetchRequest& request);
  Result<size_t> count(const FetchRequest& request);

  bool hasChanges() const;
  // Commits the changes. A failure rolls the context back and is returned;
  // saving without changes does nothing and announces nothing.
  Result<void> save();
  // Discards every unsaved change.
  void rollback();
  // Turns an unchanged object back into a fault, so it reloads on next use.
  void refreshObject(const ObjectPtr& object);

  // Takes in a save of the writing context (main context, on the main loop):
  // held objects are reloaded, then observers of objects-did-change are told.
  void mergeChanges(const SaveNotification& notification);

  // Objects-did-change batches, on this context's queue (main loop for the main context).
  [[nodiscard]] Subscription observeObjectsDidChange(std::function<void(const ObjectsDidChange&)> callback);
  // Saves of this context, delivered on the main loop.
  [[nodiscard]] Subscription observeDidSave(std::function<void(const SaveNotification&)> callback);
  // Called on the saving queue inside save(), before save returns (the store
  // queues its merge here so that main-loop work queued after a save sees it).
  // The note is shared: a bulk save's ids are not copied for each reader.
  using SaveHook = std::function<void(const std::shared_ptr<const SaveNotification>&)>;
  void setSaveHook(SaveHook hook) { saveHook_ = std::move(hook); }

  // Internal to ManagedObject.
  bool fireFault(ManagedObject& object);
  std::vector<ObjectPtr> relatedObjects(ManagedObject& object, const RelationshipDescription& r);
  void noteChanged(ManagedObject& object);
  void noteLinkChanged(const ObjectPtr& object);
  void noteJoin(const RelationshipDescription& r, int64_t self, int64_t other, bool add);

 private:
  struct JoinOp {
    const RelationshipDescription* relationship;
    int64_t a, b;
    bool add;
  };

  Result<void> flush();
  Result<void> flushObject(ManagedObject& o);
  Result<void> writeRow(ManagedObject& o, bool insert);
  Result<void> writeChangedColumns(ManagedObject& o);
  void markAllUnflushed();
  template <class List>
  static void prefetchAhead(const List& objects, size_t i);
  void queueFlush(ManagedObject& o);
  Result<void> writeKeyCounters();
  void loadKeyCounters();
  void finishSave(SaveNotification& note);
  ObjectPtr registerRow(const EntityDescription& entity, sqlite3_stmt* stmt, bool overwriteClean);
  void fillValues(ManagedObject& o, sqlite3_stmt* stmt);
  // Loads rows of these keys into held objects (creating them); returns them by key.
  Result<std::vector<ObjectPtr>> loadObjects(const EntityDescription& entity,
                                             const std::vector<int64_t>& keys);
  Result<std::vector<int64_t>> queryKeys(const std::string& sql, int64_t key);
  void detach(ManagedObject& o);
  void refault(ManagedObject& o);
  void clearChanges();
  Result<sqlite3_stmt*> prepareFetch(const FetchRequest& request, CompiledFetch::Mode mode,
                                     CompiledFetch& compiled);
  void remember(const ObjectPtr& o);
  ManagedObject* freshObject(const ObjectID& id) const;
  void applyDeleteRules(ManagedObject& o);

  Kind kind_;
  std::shared_ptr<const Model> model_;
  std::unique_ptr<Connection> connection_;
  std::unordered_map<ObjectID, std::weak_ptr<ManagedObject>, ObjectIDHash> registry_;
  size_t sweepAt_ = 1024;
  std::vector<ObjectPtr> inserted_, updated_, deleted_;
  std::vector<ManagedObject*> pending_;  // kept alive by the lists above
  std::vector<JoinOp> joinOps_;
  size_t joinOpsFlushed_ = 0;
  std::vector<sqlite3_stmt*> insertStatements_, updateStatements_;  // during one flush
  std::vector<int64_t> nextKey_;                                    // per entity (writer)
  std::vector<int64_t> savedKeyMax_;                                // per entity, as stored
  // Per entity, the objects inserted since the last save (held by inserted_),
  // by key: keys are handed out in a row, so the list is indexed from the first.
  struct FreshInserts {
    int64_t firstKey = 0;
    std::vector<ManagedObject*> objects;
  };
  std::vector<FreshInserts> fresh_;
  // The SQL of requests with no constants in their predicate depends only on
  // their shape (entity, mode, sort keys, whether limited): it is compiled
  // once per shape and the limit and offset are bound each time.
  struct FetchShape {
    const EntityDescription* entity;
    CompiledFetch::Mode mode;
    bool limited;
    std::vector<SortDescriptor> sorts;
    std::string sql;
  };
  std::vector<FetchShape> fetchShapes_;  // bounded; oldest dropped first
  SaveHook saveHook_;
  ObserverList<ObjectsDidChange> didChange_;
  ObserverList<SaveNotification> didSave_;
  std::unique_ptr<SerialQueue> queue_;  // private context only; drained first on destruction
  std::atomic<uint64_t> unitsQueued_{0};
};

}  // namespace platform::store
