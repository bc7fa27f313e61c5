#pragma once
// One object of a context: an entity's row with its values, change state and
// links. It is used only on its context's queue. An object may be a fault:
// its values load on first access (with its batch when it came from a
// batched fetch). Its values live in the same allocation as the object
// (made by `make`): a fetched row costs one allocation, not two.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/store/Model.h"
#include "platform/store/ObjectID.h"
#include "platform/store/Value.h"

namespace platform::store {

class ObjectContext;
struct FaultBatch;

class ManagedObject : public std::enable_shared_from_this<ManagedObject> {
 public:
  using Ptr = std::shared_ptr<ManagedObject>;

  // An object with one empty value per slot of the entity, in one allocation:
  // a fault to be loaded. A new insert's object is made with `inserted`: its
  // attributes start at their defaults and it is no fault.
  static Ptr make(const EntityDescription& entity, ObjectID id, ObjectContext* context,
                  bool inserted = false);

  // Reached only through make (its first argument's type is private).
 private:
  struct Space;

 public:
  ManagedObject(const Space& space, const EntityDescription& entity, ObjectID id, ObjectContext* context);
  ~ManagedObject();
  ManagedObject(const ManagedObject&) = delete;
  ManagedObject& operator=(const ManagedObject&) = delete;

  const EntityDescription& entity() const { return *id_.entity(); }
  const ObjectID& objectID() const { return id_; }
  // Null once the object left its context (deleted and saved, an insert
  // rolled back, or the context is gone).
  ObjectContext* context() const { return context_; }

  bool isFault() const { return fault_; }
  bool isInserted() const { return inserted_; }
  bool isUpdated() const { return updated_; }
  // Set by a delete in this context or a merged delete; stays set afterwards.
  bool isDeleted() const { return deleted_; }
  bool hasChanges() const { return inserted_ || updated_ || deleted_; }
  // Its row was not found when the fault fired (deleted elsewhere).
  bool isInaccessible() const { return inaccessible_; }

  // Attributes and to-one links (a link reads as the destination's key), as
  // copies: a refresh or merge may replace the stored values at any time.
  // Unknown names read as no value; debug builds stop on them, since a
  // misspelt name would otherwise read as 0 unnoticed (see TypedEntity.h).
  Value value(std::string_view key);
  Value value(size_t slot);
  // False when the name is not an attribute, the value's type does not fit
  // it, or the context is the read-only main context.
  bool setValue(std::string_view key, Value v);
  inline bool setValue(size_t slot, Value v);

  int64_t int64Value(std::string_view key) { return value(key).toInt64(); }
  double doubleValue(std::string_view key) { return value(key).toDouble(); }
  bool boolValue(std::string_view key) { return value(key).toBool(); }
  std::string stringValue(std::string_view key) { return value(key).string(); }
  std::optional<WallTime> dateValue(std::string_view key);
  bool setDateValue(std::string_view key, std::optional<WallTime> t);

  Ptr toOne(std::string_view name);
  // Keeps the inverse in step. False for an unknown link or an object of
  // another entity or context.
  bool setToOne(std::string_view name, const Ptr& target);
  // Ordered by key.
  std::vector<Ptr> toMany(std::string_view name);
  bool addToMany(std::string_view name, const Ptr& target);
  bool removeFromMany(std::string_view name, const Ptr& target);

  // Whether the value is of the attribute's type as it stands (no conversion).
  static bool fitsAsIs(AttributeType type, const Value& v);

 private:
  friend class ObjectContext;
  bool fire();
  bool setValueChecked(size_t slot, Value v);
  bool setSlot(size_t slot, Value v);
  bool ensureWritable();
  // Every slot back to no value (a refault, or a row found missing).
  void clearValues();

  // The entity is the id's: a bulk insert holds every object until its save,
  // and each word an object carries is 100,000 more to write and read back.
  ObjectID id_;
  ObjectContext* context_;
  // slotCount() values right after the object's allocation.
  Value* values_;
  std::shared_ptr<FaultBatch> batch_;
  uint32_t batchIndex_ = 0;
  bool fault_ = true;
  bool inaccessible_ = false;
  bool inserted_ = false;
  bool updated_ = false;
  bool deleted_ = false;
  // Whether the connection's open transaction has this object's state.
  bool insertFlushed_ = false;
  bool flushed_ = true;
  bool deleteFlushed_ = false;
  bool queued_ = false;
  // The slots changed since the last save (bit i for slot i; every bit from
  // slot 64 on): an update writes only these columns, so SQLite leaves the
  // indexes of the others alone.
  uint64_t changedSlots_ = 0;
};

using ObjectPtr = ManagedObject::Ptr;

inline bool ManagedObject::fitsAsIs(AttributeType type, const Value& v) {
  if (v.isNull()) return true;
  switch (type) {
    case AttributeType::Int16:
    case AttributeType::Int32:
    case AttributeType::Int64:
      return v.isInteger();
    case AttributeType::Bool:
      return v.isInteger() && (v.toInt64() == 0 || v.toInt64() == 1);
    case AttributeType::Double:
    case AttributeType::Date:
      return v.isDouble();
    case AttributeType::String:
      return v.isString();
    case AttributeType::Bytes:
      return v.isBytes();
  }
  return false;
}

// Inline for the bulk of what an import writes: a new object's attribute set
// to a value of its own type is stored as it is, without a call (a save of
// 100,000 fresh objects sets half a million of them). Everything else is
// converted, checked and tracked out of line.
inline bool ManagedObject::setValue(size_t slot, Value v) {
  if (inserted_ && !insertFlushed_) {
    const auto& attributes = entity().attributes();
    if (slot < attributes.size() && fitsAsIs(attributes[slot].type, v)) {
      values_[slot] = std::move(v);
      return true;
    }
  }
  return setValueChecked(slot, std::move(v));
}

}  // namespace platform::store
