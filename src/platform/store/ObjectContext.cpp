#include "platform/store/ObjectContext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>

#include <sqlite3.h>

#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/store/Connection.h"
#include "platform/store/FetchCompiler.h"
#include "platform/store/StoreError.h"

#define STORE_ASSERT_ON_QUEUE() TOLVAN_DEBUG_CHECK(isOnQueue(), "a context is used only on its own queue")

namespace platform::store {

using Storage = RelationshipDescription::Storage;

// The keys of one batched fetch; touching any fault of it loads its batch.
struct FaultBatch {
  const EntityDescription* entity;
  std::vector<int64_t> keys;
  size_t size;
};

namespace {

constexpr size_t kMaxKeysPerQuery = 256;

// Set on the worker thread of every writing context (each has its own thread).
thread_local bool tOnWriterQueue = false;

std::string placeholders(size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += i ? ",?" : "?";
  return out;
}

size_t paddedCount(size_t n) {
  size_t p = 1;
  while (p < n) p *= 2;
  return p;
}

std::string insertSql(const EntityDescription& e) {
  std::string cols = "Z_PK";
  for (size_t i = 0; i < e.slotCount(); ++i) cols += ", " + sqlName(e.slotName(i));
  return "INSERT INTO " + sqlName(e.name()) + " (" + cols + ") VALUES (" + placeholders(e.slotCount() + 1) +
         ")";
}

std::string updateSql(const EntityDescription& e) {
  std::string sets;
  for (size_t i = 0; i < e.slotCount(); ++i) sets += (i ? ", " : "") + sqlName(e.slotName(i)) + " = ?";
  return "UPDATE " + sqlName(e.name()) + " SET " + sets + " WHERE Z_PK = ?";
}

}  // namespace

ObjectContext::ObjectContext(Kind kind, std::shared_ptr<const Model> model,
                             std::unique_ptr<Connection> connection, const std::string& queueName)
    : kind_(kind), model_(std::move(model)), connection_(std::move(connection)) {
  if (kind_ == Kind::Private) {
    queue_ = std::make_unique<SerialQueue>(queueName);
    queue_->async([] { tOnWriterQueue = true; });
    loadKeyCounters();
  }
}

ObjectContext::~ObjectContext() {
  queue_.reset();  // runs what is queued while the context is whole
  for (auto& [id, weak] : registry_) {
    if (auto o = weak.lock()) o->context_ = nullptr;
  }
  for (auto& o : inserted_) o->context_ = nullptr;  // unsaved inserts are not in the registry
}

void ObjectContext::perform(Task work) {
  if (queue_) {
    queue_->async(std::move(work));
    unitsQueued_.fetch_add(1, std::memory_order_acq_rel);
  } else {
    dispatchMain(std::move(work));
  }
}

void ObjectContext::performAndWait(const Task& work) {
  if (queue_) {
    unitsQueued_.fetch_add(1, std::memory_order_acq_rel);
    queue_->sync(work);
    return;
  }
  if (isMainThread()) {
    work();
    return;
  }
  if (tOnWriterQueue) {
    // The main loop may be waiting for this very queue (a performAndWait on
    // the writer, or the store going away): waiting back would never end, and
    // skipping the work would lose it without the caller knowing. A caller
    // bug either way, so every build stops here, naming it.
    std::fprintf(stderr,
                 "ObjectContext: performAndWait onto the main context from a writer's queue is refused "
                 "(it can deadlock with the main loop); hand the work over with perform instead\n");
    std::abort();
  }
  std::promise<void> done;
  dispatchMain([&] {
    work();
    done.set_value();
  });
  done.get_future().wait();
}

bool ObjectContext::isOnQueue() const {
  return queue_ ? queue_->isCurrent() : isMainThread();
}

// ---- keys -------------------------------------------------------------------

void ObjectContext::loadKeyCounters() {
  size_t n = model_->entities().size();
  nextKey_.assign(n, 1);
  savedKeyMax_.assign(n, 0);
  fresh_.assign(n, FreshInserts{});
  for (const auto& e : model_->entities()) {
    int64_t maxKey = 0;
    if (auto st = connection_->prepare("SELECT Z_MAX FROM Z_PRIMARYKEY WHERE Z_NAME = ?")) {
      StatementScope scope(*st);
      Connection::bind(*st, 1, Value(e->name()));
      if (sqlite3_step(*st) == SQLITE_ROW) maxKey = sqlite3_column_int64(*st, 0);
    }
    // The table's own largest key, in case the counter row is behind it.
    if (auto st = connection_->prepare("SELECT MAX(Z_PK) FROM " + sqlName(e->name()))) {
      StatementScope scope(*st);
      if (sqlite3_step(*st) == SQLITE_ROW) maxKey = std::max<int64_t>(maxKey, sqlite3_column_int64(*st, 0));
    }
    savedKeyMax_[e->index()] = maxKey;
    nextKey_[e->index()] = maxKey + 1;
  }
}

Result<void> ObjectContext::writeKeyCounters() {
  for (const auto& e : model_->entities()) {
    size_t i = e->index();
    if (nextKey_[i] - 1 <= savedKeyMax_[i]) continue;
    if (!connection_->inTransaction()) {
      if (auto err = connection_->begin(); !err.ok()) return err;
    }
    auto st = connection_->prepare("INSERT OR REPLACE INTO Z_PRIMARYKEY (Z_NAME, Z_MAX) VALUES (?, ?)",
                                   kPersistentStoreSaveError);
    if (!st) return st.error();
    StatementScope scope(*st);
    Connection::bind(*st, 1, Value(e->name()));
    Connection::bind(*st, 2, Value(nextKey_[i] - 1));
    if (auto err = connection_->run(*st, kPersistentStoreSaveError, "Cannot store key counters"); !err.ok())
      return err;
  }
  return {};
}

// ---- objects ----------------------------------------------------------------

ObjectPtr ObjectContext::insertNewObject(std::string_view entityName) {
  auto* e = model_->entityNamed(entityName);
  return e ? insertNewObject(*e) : nullptr;
}

ObjectPtr ObjectContext::insertNewObject(const EntityDescription& entity) {
  STORE_ASSERT_ON_QUEUE();
  if (isReadOnly() || model_->entities().size() <= entity.index() ||
      model_->entities()[entity.index()].get() != &entity) {
    return nullptr;
  }
  auto o = ManagedObject::make(entity, ObjectID(&entity, nextKey_[entity.index()]++), this, true);
  // Not in the registry until saved: a bulk insert would pay a registry entry
  // per object it lets go of right after the save.
  auto& fresh = fresh_[entity.index()];
  if (fresh.objects.empty()) fresh.firstKey = o->id_.primaryKey();
  fresh.objects.push_back(o.get());
  inserted_.push_back(o);
  queueFlush(*o);
  return o;
}

ManagedObject* ObjectContext::freshObject(const ObjectID& id) const {
  const EntityDescription* e = id.entity();
  if (!e || e->index() >= fresh_.size()) return nullptr;
  const auto& fresh = fresh_[e->index()];
  if (fresh.objects.empty() || id.primaryKey() < fresh.firstKey) return nullptr;
  const auto at = static_cast<uint64_t>(id.primaryKey() - fresh.firstKey);
  if (at >= fresh.objects.size()) return nullptr;
  ManagedObject* o = fresh.objects[at];
  return o->id_ == id ? o : nullptr;  // an entity of another model has other pointers
}

void ObjectContext::remember(const ObjectPtr& o) {
  // The registry holds objects weakly; entries of objects nobody holds any
  // more are dropped now and then (a weak entry keeps the object's memory).
  // Objects with unsaved changes are held by the change lists and cannot have
  // expired, so they do not bring the next sweep nearer: a bulk insert would
  // otherwise walk its own live objects again at every doubling. A sweep comes
  // once as many entries as it left have been added besides those held.
  const size_t held = updated_.size() + deleted_.size();
  if (registry_.size() >= sweepAt_ + held) {
    std::erase_if(registry_, [](const auto& entry) { return entry.second.expired(); });
    const size_t left = registry_.size() * 2;
    sweepAt_ = std::max<size_t>(1024, left > held ? left - held : 0);
  }
  registry_[o->id_] = o;
}

ObjectPtr ObjectContext::registeredObject(const ObjectID& id) const {
  // An unsaved insert first: a fault made earlier for a key not yet handed
  // out gives way to the object inserted under it.
  if (auto* o = freshObject(id)) return o->shared_from_this();
  auto it = registry_.find(id);
  return it == registry_.end() ? nullptr : it->second.lock();
}

ObjectPtr ObjectContext::objectWithID(const ObjectID& id) {
  STORE_ASSERT_ON_QUEUE();
  const EntityDescription* e = id.entity();
  if (!e || e->index() >= model_->entities().size() || model_->entities()[e->index()].get() != e)
    return nullptr;
  if (auto o = registeredObject(id)) return o;
  auto o = ManagedObject::make(*e, id, this);
  remember(o);
  return o;
}

Result<ObjectPtr> ObjectContext::existingObjectWithID(const ObjectID& id) {
  STORE_ASSERT_ON_QUEUE();
  auto o = objectWithID(id);
  if (!o) return storeError(kObjectInaccessibleError, "The id does not belong to this store's model");
  if (o->fault_) fireFault(*o);
  if (o->inaccessible_ || o->deleted_) {
    return storeError(kObjectInaccessibleError, "No object with this id: " + o->entity().name() + " " +
                                                    std::to_string(id.primaryKey()));
  }
  return o;
}

void ObjectContext::fillValues(ManagedObject& o, sqlite3_stmt* stmt) {
  const auto& e = o.entity();
  const size_t slots = e.slotCount();
  const size_t nAttributes = std::min(e.attributes().size(), slots);
  const auto& attributes = e.attributes();
  for (size_t i = 0; i < nAttributes; ++i)
    Connection::readColumn(stmt, int(i) + 1, attributes[i].type, o.values_[i]);
  for (size_t i = nAttributes; i < slots; ++i)
    Connection::readColumn(stmt, int(i) + 1, AttributeType::Int64, o.values_[i]);
  o.fault_ = false;
  o.inaccessible_ = false;
  o.batch_.reset();
}

ObjectPtr ObjectContext::registerRow(const EntityDescription& entity, sqlite3_stmt* stmt,
                                     bool overwriteClean) {
  ObjectID id(&entity, sqlite3_column_int64(stmt, 0));
  // One registry lookup serves both the object held and the entry of one
  // that expired (refetched rows land on their old entry, not a new one).
  ObjectPtr o;
  auto it = registry_.end();
  if (auto* fresh = freshObject(id)) {
    o = fresh->shared_from_this();
  } else {
    it = registry_.find(id);
    if (it != registry_.end()) o = it->second.lock();
  }
  if (o) {
    if (o->fault_ || (overwriteClean && !o->hasChanges())) fillValues(*o, stmt);
    return o;
  }
  o = ManagedObject::make(entity, id, this);
  fillValues(*o, stmt);
  if (it != registry_.end()) {
    it->second = o;
  } else {
    remember(o);
  }
  return o;
}

Result<std::vector<ObjectPtr>> ObjectContext::loadObjects(const EntityDescription& entity,
                                                          const std::vector<int64_t>& keys) {
  std::vector<ObjectPtr> out;
  for (size_t start = 0; start < keys.size(); start += kMaxKeysPerQuery) {
    size_t n = std::min(kMaxKeysPerQuery, keys.size() - start);
    size_t padded = paddedCount(n);
    std::string sql = "SELECT " + selectColumns(entity, "t0") + " FROM " + sqlName(entity.name()) +
                      " t0 WHERE t0.Z_PK IN (" + placeholders(padded) + ") ORDER BY t0.Z_PK";
    auto st = connection_->prepare(sql);
    if (!st) return st.error();
    StatementScope scope(*st);
    for (size_t i = 0; i < padded; ++i) sqlite3_bind_int64(*st, int(i) + 1, keys[start + std::min(i, n - 1)]);
    int rc;
    while ((rc = sqlite3_step(*st)) == SQLITE_ROW) out.push_back(registerRow(entity, *st, true));
    if (rc != SQLITE_DONE) return connection_->lastError(kSQLiteError, "Cannot load objects");
  }
  return out;
}

bool ObjectContext::fireFault(ManagedObject& o) {
  STORE_ASSERT_ON_QUEUE();
  if (!o.fault_) return true;
  std::vector<int64_t> keys;
  if (auto batch = o.batch_) {
    size_t begin = (o.batchIndex_ / batch->size) * batch->size;
    size_t end = std::min(batch->keys.size(), begin + batch->size);
    keys.assign(batch->keys.begin() + long(begin), batch->keys.begin() + long(end));
  } else {
    keys.push_back(o.id_.primaryKey());
  }
  (void)loadObjects(o.entity(), keys);
  if (o.fault_) {
    // No row: deleted elsewhere, or the read failed. Reads give no values.
    o.clearValues();
    o.fault_ = false;
    o.inaccessible_ = true;
    o.batch_.reset();
    return false;
  }
  return true;
}

void ObjectContext::refreshObject(const ObjectPtr& o) {
  STORE_ASSERT_ON_QUEUE();
  if (!o || o->context_ != this || o->hasChanges()) return;
  refault(*o);
}

void ObjectContext::refault(ManagedObject& o) {
  o.clearValues();
  o.fault_ = true;
  o.inaccessible_ = false;
  o.batch_.reset();
  o.queued_ = false;
  o.flushed_ = true;
}

// ---- change tracking ---------------------------------------------------------

void ObjectContext::queueFlush(ManagedObject& o) {
  if (o.queued_) return;
  o.queued_ = true;
  pending_.push_back(&o);
}

void ObjectContext::noteChanged(ManagedObject& o) {
  if (o.deleted_) return;
  if (!o.inserted_ && !o.updated_) {
    o.updated_ = true;
    updated_.push_back(o.shared_from_this());
  }
  o.flushed_ = false;
  queueFlush(o);
}

void ObjectContext::noteLinkChanged(const ObjectPtr& o) {
  if (!o || o->context_ != this || o->deleted_ || o->inserted_ || o->updated_) return;
  o->updated_ = true;
  updated_.push_back(o);
}

void ObjectContext::noteJoin(const RelationshipDescription& r, int64_t self, int64_t other, bool add) {
  bool selfIsA = r.joinSelfColumn == "Z_A";
  joinOps_.push_back({&r, selfIsA ? self : other, selfIsA ? other : self, add});
}

bool ObjectContext::hasChanges() const {
  STORE_ASSERT_ON_QUEUE();
  return !inserted_.empty() || !updated_.empty() || !deleted_.empty() || !joinOps_.empty();
}

void ObjectContext::deleteObject(const ObjectPtr& o) {
  STORE_ASSERT_ON_QUEUE();
  if (!o || o->context_ != this || o->deleted_ || isReadOnly()) return;
  if (o->fault_ && !fireFault(*o)) {
    // Already gone from the store: nothing to delete.
    return;
  }
  // Links are read from the store, so it must hold every change made so far.
  (void)flush();
  o->deleted_ = true;
  deleted_.push_back(o);
  queueFlush(*o);
  applyDeleteRules(*o);
}

Result<std::vector<int64_t>> ObjectContext::queryKeys(const std::string& sql, int64_t key) {
  auto st = connection_->prepare(sql);
  if (!st) return st.error();
  StatementScope scope(*st);
  sqlite3_bind_int64(*st, 1, key);
  std::vector<int64_t> out;
  int rc;
  while ((rc = sqlite3_step(*st)) == SQLITE_ROW) out.push_back(sqlite3_column_int64(*st, 0));
  if (rc != SQLITE_DONE) return connection_->lastError(kSQLiteError, "Cannot read links");
  return out;
}

void ObjectContext::applyDeleteRules(ManagedObject& o) {
  const auto& e = o.entity();
  int64_t pk = o.id_.primaryKey();
  Value self(pk);
  for (const auto& r : e.relationships()) {
    bool cascade = r->deleteRule == DeleteRule::Cascade;
    switch (r->storage) {
      case Storage::ForeignKey: {
        const Value& key = o.values_[r->slot];
        if (key.isNull()) break;
        auto target = objectWithID(ObjectID(r->destination, key.toInt64()));
        if (!target || target->deleted_) break;
        if (cascade) {
          deleteObject(target);
        } else if (r->inverse && !r->inverse->toMany) {
          if (target->value(r->inverse->slot) == self) target->setSlot(r->inverse->slot, Value());
        } else if (r->inverse) {
          noteLinkChanged(target);
        }
        break;
      }
      case Storage::InverseForeignKey:
      case Storage::JoinTable: {
        // The objects at the other end: by their column pointing here, or by pairs.
        bool viaColumn = r->storage == Storage::InverseForeignKey;
        std::string sql = viaColumn
                              ? "SELECT Z_PK FROM " + sqlName(r->destination->name()) + " WHERE " +
                                    sqlName(r->inverse->name) + " = ? ORDER BY Z_PK"
                              : "SELECT " + r->joinOtherColumn + " FROM " + sqlName(r->joinTable) +
                                    " WHERE " + r->joinSelfColumn + " = ? ORDER BY " + r->joinOtherColumn;
        auto keys = queryKeys(sql, pk);
        if (!keys) break;
        for (int64_t k : *keys) {
          auto other = objectWithID(ObjectID(r->destination, k));
          if (!other || other->deleted_) continue;
          if (cascade) {
            deleteObject(other);
          } else if (viaColumn) {
            if (other->value(r->inverse->slot) == self) other->setSlot(r->inverse->slot, Value());
          } else if (r->inverse) {
            noteLinkChanged(other);  // pairs go with this object's row at the flush
          }
        }
        break;
      }
    }
  }
  // Links without an inverse that point here are cleared rather than left dangling.
  for (const auto* r : e.incomingToOne()) {
    if (r->inverse) continue;
    auto keys = queryKeys("SELECT Z_PK FROM " + sqlName(r->entity->name()) + " WHERE " + sqlName(r->name) +
                              " = ? ORDER BY Z_PK",
                          pk);
    if (!keys) continue;
    for (int64_t k : *keys) {
      auto source = objectWithID(ObjectID(r->entity, k));
      if (source && !source->deleted_ && source->value(r->slot) == self) source->setSlot(r->slot, Value());
    }
  }
}

// ---- flush, save, rollback ------------------------------------------------------

Result<void> ObjectContext::flushObject(ManagedObject& o) {
  const auto& e = o.entity();
  int64_t pk = o.id_.primaryKey();
  if (o.deleted_) {
    if ((o.inserted_ && !o.insertFlushed_) || o.deleteFlushed_) return {};
    std::vector<std::string> statements = {"DELETE FROM " + sqlName(e.name()) + " WHERE Z_PK = ?"};
    for (const auto& r : e.relationships()) {
      if (r->storage == Storage::JoinTable) {
        statements.push_back("DELETE FROM " + sqlName(r->joinTable) + " WHERE " + r->joinSelfColumn + " = ?");
      }
    }
    for (const auto* r : e.incomingJoins()) {
      if (!r->inverse) {
        statements.push_back("DELETE FROM " + sqlName(r->joinTable) + " WHERE " + r->joinOtherColumn +
                             " = ?");
      }
    }
    for (const auto& sql : statements) {
      auto st = connection_->prepare(sql, kPersistentStoreSaveError);
      if (!st) return st.error();
      StatementScope scope(*st);
      sqlite3_bind_int64(*st, 1, pk);
      if (auto err = connection_->run(*st, kPersistentStoreSaveError, "Cannot delete"); !err.ok()) return err;
    }
    o.deleteFlushed_ = true;
    return {};
  }
  if (o.inserted_ && !o.insertFlushed_) {
    if (auto r = writeRow(o, true); !r.ok()) return r;
    o.insertFlushed_ = true;
    o.flushed_ = true;
  } else if (!o.flushed_) {
    if (auto r = writeRow(o, false); !r.ok()) return r;
    o.flushed_ = true;
  }
  return {};
}

Result<void> ObjectContext::writeChangedColumns(ManagedObject& o) {
  // SQLite rewrites the entry of every index over a column an UPDATE names,
  // whatever its value: a chat's new latest message would otherwise dirty
  // each of the chat table's index pages in the commit, not only those of
  // the columns that changed.
  const auto& e = o.entity();
  std::string sql = "UPDATE " + sqlName(e.name()) + " SET ";
  std::vector<size_t> slots;
  for (size_t i = 0; i < e.slotCount(); ++i) {
    if (!(o.changedSlots_ & (uint64_t{1} << i))) continue;
    sql += (slots.empty() ? "" : ", ") + sqlName(e.slotName(i)) + " = ?";
    slots.push_back(i);
  }
  sql += " WHERE Z_PK = ?";
  auto st = connection_->prepare(sql, kPersistentStoreSaveError);
  if (!st) return st.error();
  StatementScope scope(*st);
  for (size_t n = 0; n < slots.size(); ++n) Connection::bindStatic(*st, int(n) + 1, o.values_[slots[n]]);
  sqlite3_bind_int64(*st, int(slots.size()) + 1, o.id_.primaryKey());
  return connection_->run(*st, kPersistentStoreSaveError, "Cannot update");
}

Result<void> ObjectContext::writeRow(ManagedObject& o, bool insert) {
  const auto& e = o.entity();
  // An entity of more than 64 slots has no mask of its own: it writes every column.
  const uint64_t everySlot = e.slotCount() >= 64 ? ~uint64_t{0} : (uint64_t{1} << e.slotCount()) - 1;
  if (!insert && e.slotCount() <= 64 && o.changedSlots_ != 0 && (o.changedSlots_ & everySlot) != everySlot)
    return writeChangedColumns(o);
  auto& cached = (insert ? insertStatements_ : updateStatements_)[e.index()];
  if (!cached) {
    auto prepared = connection_->prepare(insert ? insertSql(e) : updateSql(e), kPersistentStoreSaveError);
    if (!prepared) return prepared.error();
    cached = *prepared;
  }
  // The insert names the key first, the update last.
  int firstValue = insert ? 2 : 1;
  sqlite3_bind_int64(cached, insert ? 1 : int(e.slotCount()) + 1, o.id_.primaryKey());
  for (size_t i = 0; i < e.slotCount(); ++i)
    Connection::bindStatic(cached, firstValue + int(i), o.values_[i]);
  return connection_->run(cached, kPersistentStoreSaveError, insert ? "Cannot insert" : "Cannot update");
}

// A bulk save's objects were made long before and are out of the cache when
// the flush writes them and the save lets go of them: ask for the objects a
// few rows ahead, and for the values of the next ones (their objects arrived
// meanwhile), while SQLite writes this row.
template <class List>
void ObjectContext::prefetchAhead(const List& objects, size_t i) {
  if (i + 8 < objects.size()) {
    const char* o = reinterpret_cast<const char*>(&*objects[i + 8]);
    __builtin_prefetch(o);
    __builtin_prefetch(o + sizeof(ManagedObject) - 1);
  }
  if (i + 4 < objects.size()) {
    const ManagedObject& ahead = *objects[i + 4];
    const char* p = reinterpret_cast<const char*>(ahead.values_);
    const size_t bytes = ahead.entity().slotCount() * sizeof(Value);
    for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
  }
}

Result<void> ObjectContext::flush() {
  if (isReadOnly() || (pending_.empty() && joinOpsFlushed_ == joinOps_.size())) return {};
  if (!connection_->inTransaction()) {
    if (auto err = connection_->begin(); !err.ok()) return err;
  }
  // Statements of this flush; the cache keeps them prepared between flushes.
  insertStatements_.assign(model_->entities().size(), nullptr);
  updateStatements_.assign(model_->entities().size(), nullptr);
  // The row statements bind the objects' values without copying; they let go
  // of them when the flush ends.
  struct Unbind {
    ObjectContext* self;
    ~Unbind() {
      for (auto* list : {&self->insertStatements_, &self->updateStatements_}) {
        for (auto* st : *list) {
          if (st) sqlite3_clear_bindings(st);
        }
      }
    }
  } unbind{this};
  auto fail = [this](Error err) -> Result<void> {
    connection_->rollback();
    markAllUnflushed();
    return err;
  };
  for (size_t i = 0; i < pending_.size(); ++i) {
    prefetchAhead(pending_, i);
    if (auto err = flushObject(*pending_[i]); !err.ok()) return fail(err.error());
    pending_[i]->queued_ = false;
  }
  pending_.clear();
  for (; joinOpsFlushed_ < joinOps_.size(); ++joinOpsFlushed_) {
    const auto& op = joinOps_[joinOpsFlushed_];
    const auto& r = *op.relationship;
    // An object deleted after the link was made has taken its rows with it.
    bool selfIsA = r.joinSelfColumn == "Z_A";
    auto aObj = registeredObject(ObjectID(selfIsA ? r.entity : r.destination, op.a));
    auto bObj = registeredObject(ObjectID(selfIsA ? r.destination : r.entity, op.b));
    if ((aObj && aObj->deleted_) || (bObj && bObj->deleted_)) continue;
    std::string sql = op.add ? "INSERT OR IGNORE INTO " + sqlName(r.joinTable) + " (Z_A, Z_B) VALUES (?, ?)"
                             : "DELETE FROM " + sqlName(r.joinTable) + " WHERE Z_A = ? AND Z_B = ?";
    auto st = connection_->prepare(sql, kPersistentStoreSaveError);
    if (!st) return fail(st.error());
    StatementScope scope(*st);
    sqlite3_bind_int64(*st, 1, op.a);
    sqlite3_bind_int64(*st, 2, op.b);
    if (auto err = connection_->run(*st, kPersistentStoreSaveError, "Cannot link"); !err.ok())
      return fail(err.error());
  }
  return {};
}

void ObjectContext::markAllUnflushed() {
  for (auto* o : pending_) o->queued_ = false;
  pending_.clear();
  for (auto& o : inserted_) {
    o->insertFlushed_ = false;
    o->deleteFlushed_ = false;
    o->flushed_ = true;
    queueFlush(*o);
  }
  for (auto& o : updated_) {
    o->flushed_ = false;
    queueFlush(*o);
  }
  for (auto& o : deleted_) {
    o->deleteFlushed_ = false;
    queueFlush(*o);
  }
  joinOpsFlushed_ = 0;
}

Result<void> ObjectContext::save() {
  STORE_ASSERT_ON_QUEUE();
  if (isReadOnly()) return storeError(kPersistentStoreSaveError, "The main context is read-only");
  if (!hasChanges()) return {};
  auto failed = [this](Error err) -> Result<void> {
    connection_->rollback();
    rollback();
    return err;
  };
  if (auto err = flush(); !err.ok()) return failed(err.error());
  if (auto err = writeKeyCounters(); !err.ok()) return failed(err.error());
  if (connection_->inTransaction()) {
    if (auto err = connection_->commit(); !err.ok()) return failed(err.error());
  }
  for (const auto& e : model_->entities()) savedKeyMax_[e->index()] = nextKey_[e->index()] - 1;

  auto note = std::make_shared<SaveNotification>();
  finishSave(*note);
  if (note->empty()) return {};  // e.g. only objects inserted and deleted again
  if (saveHook_) saveHook_(note);
  if (!didSave_.empty()) {
    std::weak_ptr<ObjectContext> weak = platform::weakSelf(this);
    dispatchMain([weak, note = std::shared_ptr<const SaveNotification>(note)] {
      if (auto self = weak.lock()) self->didSave_.notify(*note);
    });
  }
  return {};
}

void ObjectContext::detach(ManagedObject& o) {
  auto it = registry_.find(o.id_);
  if (it != registry_.end() && it->second.lock().get() == &o) registry_.erase(it);
  o.context_ = nullptr;
  o.queued_ = false;
  o.inserted_ = false;
  o.updated_ = false;
}

void ObjectContext::finishSave(SaveNotification& note) {
  note.inserted.reserve(inserted_.size());
  note.updated.reserve(updated_.size());
  note.deleted.reserve(deleted_.size());
  for (auto& o : deleted_) {
    if (!o->inserted_) note.deleted.push_back(o->id_);
    detach(*o);
  }
  // Saved, the inserted objects are found through the registry from now on.
  for (auto& fresh : fresh_) fresh.objects.clear();
  for (size_t i = 0; i < inserted_.size(); ++i) {
    // Most are freed here, long out of the cache since the flush wrote them:
    // ask for the rows ahead as the flush does.
    prefetchAhead(inserted_, i);
    auto& o = inserted_[i];
    o->changedSlots_ = 0;
    if (o->deleted_) continue;
    note.inserted.push_back(o->id_);
    o->inserted_ = false;
    o->insertFlushed_ = false;
    o->flushed_ = true;
    o->queued_ = false;
    // Kept if anything besides the change list still holds it. The list lets
    // go of it here, while it is in the cache: a bulk save's objects are long
    // out of it, and a second walk over them to free them cost as much again.
    if (o.use_count() > 1) remember(o);
    o.reset();
  }
  for (auto& o : updated_) {
    o->changedSlots_ = 0;
    if (o->deleted_ || !o->updated_) continue;
    note.updated.push_back(o->id_);
    o->updated_ = false;
    o->flushed_ = true;
    o->queued_ = false;
  }
  clearChanges();
}

void ObjectContext::clearChanges() {
  for (auto& fresh : fresh_) fresh.objects.clear();
  inserted_.clear();
  updated_.clear();
  deleted_.clear();
  pending_.clear();
  joinOps_.clear();
  joinOpsFlushed_ = 0;
}

void ObjectContext::rollback() {
  STORE_ASSERT_ON_QUEUE();
  if (isReadOnly()) return;
  connection_->rollback();
  for (auto& o : deleted_) {
    o->deleted_ = false;
    o->deleteFlushed_ = false;
    if (!o->inserted_) refault(*o);
  }
  for (auto& o : inserted_) {
    detach(*o);
    o->insertFlushed_ = false;
  }
  for (auto& o : updated_) {
    o->changedSlots_ = 0;
    if (!o->context_) continue;
    o->updated_ = false;
    refault(*o);
  }
  clearChanges();
}

// ---- fetching -------------------------------------------------------------------

Result<std::vector<ObjectPtr>> ObjectContext::fetch(const FetchRequest& request) {
  STORE_ASSERT_ON_QUEUE();
  if (auto err = flush(); !err.ok()) return err.error();
  auto* entity = model_->entityNamed(request.entityName);
  if (request.batchSize > 0 && entity) {
    auto ids = fetchObjectIDs(request);
    if (!ids) return ids.error();
    auto batch = std::make_shared<FaultBatch>();
    batch->entity = entity;
    batch->size = request.batchSize;
    for (const auto& id : *ids) batch->keys.push_back(id.primaryKey());
    std::vector<ObjectPtr> out;
    out.reserve(ids->size());
    for (size_t i = 0; i < ids->size(); ++i) {
      auto o = objectWithID((*ids)[i]);
      if (o->fault_ && !o->batch_ && i <= UINT32_MAX) {
        o->batch_ = batch;
        o->batchIndex_ = uint32_t(i);
      }
      out.push_back(std::move(o));
    }
    return out;
  }
  CompiledFetch compiled;
  auto st = prepareFetch(request, CompiledFetch::Mode::Objects, compiled);
  if (!st) return st.error();
  StatementScope scope(*st);
  std::vector<ObjectPtr> out;
  if (request.fetchLimit > 0) out.reserve(std::min<size_t>(request.fetchLimit, 1024));
  int rc;
  while ((rc = sqlite3_step(*st)) == SQLITE_ROW) out.push_back(registerRow(*entity, *st, true));
  if (rc != SQLITE_DONE) return connection_->lastError(kSQLiteError, "Cannot fetch " + request.entityName);
  return out;
}

Result<sqlite3_stmt*> ObjectContext::prepareFetch(const FetchRequest& request, CompiledFetch::Mode mode,
                                                  CompiledFetch& compiled) {
  const bool limited = request.fetchLimit > 0 || request.fetchOffset > 0;
  const auto* entity = model_->entityNamed(request.entityName);
  const bool shaped = entity && request.predicate.node().kind == Predicate::Kind::True;
  if (shaped) {
    auto same = [&](const FetchShape& f) {
      if (f.entity != entity || f.mode != mode || f.limited != limited ||
          f.sorts.size() != request.sortDescriptors.size())
        return false;
      for (size_t i = 0; i < f.sorts.size(); ++i) {
        if (f.sorts[i].ascending != request.sortDescriptors[i].ascending ||
            f.sorts[i].keyPath != request.sortDescriptors[i].keyPath)
          return false;
      }
      return true;
    };
    auto it = std::find_if(fetchShapes_.begin(), fetchShapes_.end(), same);
    if (it == fetchShapes_.end()) {
      auto c = compileFetch(*model_, request, mode);
      if (!c) return c.error();
      constexpr size_t kMaxFetchShapes = 32;
      if (fetchShapes_.size() >= kMaxFetchShapes) fetchShapes_.erase(fetchShapes_.begin());
      fetchShapes_.push_back({entity, mode, limited, request.sortDescriptors, std::move(c->sql)});
      it = fetchShapes_.end() - 1;
    }
    auto st = connection_->prepare(it->sql);
    if (!st) return st.error();
    // As compileFetch binds them: the limit (-1 for none), then the offset.
    if (limited) {
      sqlite3_bind_int64(*st, 1, request.fetchLimit > 0 ? int64_t(request.fetchLimit) : int64_t(-1));
      sqlite3_bind_int64(*st, 2, int64_t(request.fetchOffset));
    }
    return st;
  }
  auto c = compileFetch(*model_, request, mode);
  if (!c) return c.error();
  compiled = std::move(*c);
  auto st = connection_->prepare(compiled.sql);
  if (!st) return st.error();
  // The parameters live in `compiled` until the caller is done with the statement.
  for (size_t i = 0; i < compiled.parameters.size(); ++i)
    Connection::bindStatic(*st, int(i) + 1, compiled.parameters[i]);
  return st;
}

Result<std::vector<ObjectID>> ObjectContext::fetchObjectIDs(const FetchRequest& request) {
  STORE_ASSERT_ON_QUEUE();
  if (auto err = flush(); !err.ok()) return err.error();
  CompiledFetch compiled;
  auto st = prepareFetch(request, CompiledFetch::Mode::IDs, compiled);
  if (!st) return st.error();
  StatementScope scope(*st);
  auto* entity = model_->entityNamed(request.entityName);
  std::vector<ObjectID> out;
  int rc;
  while ((rc = sqlite3_step(*st)) == SQLITE_ROW) out.emplace_back(entity, sqlite3_column_int64(*st, 0));
  if (rc != SQLITE_DONE) return connection_->lastError(kSQLiteError, "Cannot fetch " + request.entityName);
  return out;
}

Result<size_t> ObjectContext::count(const FetchRequest& request) {
  STORE_ASSERT_ON_QUEUE();
  if (auto err = flush(); !err.ok()) return err.error();
  CompiledFetch compiled;
  auto st = prepareFetch(request, CompiledFetch::Mode::Count, compiled);
  if (!st) return st.error();
  StatementScope scope(*st);
  if (sqlite3_step(*st) != SQLITE_ROW)
    return connection_->lastError(kSQLiteError, "Cannot count " + request.entityName);
  return size_t(sqlite3_column_int64(*st, 0));
}

std::vector<ObjectPtr> ObjectContext::relatedObjects(ManagedObject& o, const RelationshipDescription& r) {
  if (!flush().ok()) return {};
  const auto& dest = *r.destination;
  std::string sql;
  if (r.storage == Storage::InverseForeignKey) {
    sql = "SELECT " + selectColumns(dest, "t0") + " FROM " + sqlName(dest.name()) + " t0 WHERE t0." +
          sqlName(r.inverse->name) + " = ? ORDER BY t0.Z_PK";
  } else {
    sql = "SELECT " + selectColumns(dest, "t0") + " FROM " + sqlName(r.joinTable) + " j JOIN " +
          sqlName(dest.name()) + " t0 ON t0.Z_PK = j." + r.joinOtherColumn + " WHERE j." + r.joinSelfColumn +
          " = ? ORDER BY t0.Z_PK";
  }
  auto st = connection_->prepare(sql);
  if (!st) return {};
  StatementScope scope(*st);
  sqlite3_bind_int64(*st, 1, o.id_.primaryKey());
  std::vector<ObjectPtr> out;
  while (sqlite3_step(*st) == SQLITE_ROW) {
    auto related = registerRow(dest, *st, true);
    if (!related->deleted_) out.push_back(std::move(related));
  }
  return out;
}

// ---- merging and observers ----------------------------------------------------------

void ObjectContext::mergeChanges(const SaveNotification& note) {
  STORE_ASSERT_ON_QUEUE();
  ObjectsDidChange change;
  for (const auto& id : note.deleted) {
    if (auto o = registeredObject(id)) {
      o->deleted_ = true;
      detach(*o);
      change.deleted.push_back(o);
    }
  }
  auto byEntity = [](const std::vector<ObjectID>& ids) {
    std::map<const EntityDescription*, std::vector<int64_t>, std::less<>> out;
    for (const auto& id : ids) out[id.entity()].push_back(id.primaryKey());
    return out;
  };
  for (auto& [entity, keys] : byEntity(note.inserted)) {
    if (auto loaded = loadObjects(*entity, keys)) {
      change.inserted.insert(change.inserted.end(), loaded->begin(), loaded->end());
    }
  }
  // Objects held here are reloaded (refreshed); the others are loaded so
  // that observers see every object the save changed.
  std::vector<ObjectID> heldIDs;
  std::vector<ObjectID> toLoad;
  for (const auto& id : note.updated) {
    if (auto o = registeredObject(id)) {
      refreshObject(o);
      heldIDs.push_back(id);
    }
    toLoad.push_back(id);
  }
  std::sort(heldIDs.begin(), heldIDs.end());
  for (auto& [entity, keys] : byEntity(toLoad)) {
    auto loaded = loadObjects(*entity, keys);
    if (!loaded) continue;
    for (auto& o : *loaded) {
      bool wasHeld = std::binary_search(heldIDs.begin(), heldIDs.end(), o->objectID());
      (wasHeld ? change.refreshed : change.updated).push_back(o);
    }
  }
  if (change.inserted.empty() && change.updated.empty() && change.refreshed.empty() && change.deleted.empty())
    return;
  didChange_.notify(change);
}

Subscription ObjectContext::observeObjectsDidChange(std::function<void(const ObjectsDidChange&)> callback) {
  STORE_ASSERT_ON_QUEUE();
  return didChange_.add(std::move(callback));
}

Subscription ObjectContext::observeDidSave(std::function<void(const SaveNotification&)> callback) {
  return didSave_.add(std::move(callback));
}

}  // namespace platform::store
