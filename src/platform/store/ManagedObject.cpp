/*
 * Creates the objects of a context and carries out reads and writes of their values and links.
 * Reads go through the slot form of value, which fires a fault before touching the stored values.
 * Out-of-line writes end in setSlot, which skips equal values, marks the slot as changed and tells
 * the context. The link methods check entity, context and state first, then update both ends, so
 * that a refused call has changed nothing. Each object holds a plain pointer to its context, and
 * without one its links read as empty and cannot be set.
 */
#include "platform/store/ManagedObject.h"

#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "platform/store/ObjectContext.h"

namespace platform::store {

namespace {

const Value& noValue() {
  static const Value none;
  return none;
}

// Brings the value to the attribute's type; false when it does not fit.
// Beyond a value that fits as it is, an integer is taken as a bool (any
// non-zero one as 1) and as a double or date.
bool coerce(AttributeType type, Value& v) {
  // Null passes here for every type, so any attribute can be cleared. Otherwise 5 for a Bool
  // becomes 1, 3 for a Double becomes 3.0, and 3 for a String is refused.
  if (ManagedObject::fitsAsIs(type, v)) return true;
  if (!v.isInteger()) return false;
  switch (type) {
    case AttributeType::Bool:
      v = Value(int64_t{1});  // 0 and 1 fit as they are
      return true;
    case AttributeType::Double:
    case AttributeType::Date:
      v = Value(v.toDouble());
      return true;
    default:
      return false;
  }
}

}  // namespace

// Where make's block keeps the values: the allocator notes it before the
// object is built in the same block.
struct ManagedObject::Space {
  size_t count = 0;
  Value* values = nullptr;
  bool inserted = false;
};

namespace {

// The shared block of one object (its counts and the object) with room for
// the space's count of values after it. The allocator is one pointer, to the
// space make fills: the copy kept in the block (to free it) never reads it,
// and every object of a bulk insert carries that copy until its save.
template <class T, class S>
struct ValuesAfterAllocator {
  using value_type = T;
  explicit ValuesAfterAllocator(S* s) : space(s) {}
  template <class U>
  ValuesAfterAllocator(const ValuesAfterAllocator<U, S>& other) : space(other.space) {}

  // Rounds the size up to the alignment of Value, so the first value starts on a proper boundary:
  // with 100 bytes and an alignment of 8, (100 + 7) / 8 * 8 gives 104.
  static size_t head(size_t n) {
    return (n * sizeof(T) + alignof(Value) - 1) / alignof(Value) * alignof(Value);
  }
  // Runs before the object's constructor, which reads the address stored in space->values here.
  // The memory for the values is still raw at this point; the constructor must build every one of
  // them.
  T* allocate(size_t n) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    char* block = static_cast<char*>(::operator new(head(n) + space->count * sizeof(Value)));
    space->values = reinterpret_cast<Value*>(block + head(n));
    return reinterpret_cast<T*>(block);
  }
  // Releases raw memory only: the values have to be destroyed by then, which ~ManagedObject does.
  void deallocate(T* p, size_t) { ::operator delete(static_cast<void*>(p)); }
  template <class U>
  bool operator==(const ValuesAfterAllocator<U, S>&) const {
    return true;  // any copy frees any block
  }

  S* space;
};

}  // namespace

ManagedObject::Ptr ManagedObject::make(const EntityDescription& entity, ObjectID id, ObjectContext* context,
                                       bool inserted) {
  // Passed on by reference, not by value: the values pointer is still null here and is filled in
  // by allocate before the constructor looks at it. The id is rebuilt around the given entity
  // because entity() reads it from the id.
  Space space{entity.slotCount(), nullptr, inserted};
  return std::allocate_shared<ManagedObject>(ValuesAfterAllocator<ManagedObject, Space>(&space), space,
                                             entity, ObjectID(&entity, id.primaryKey()), context);
}

ManagedObject::ManagedObject(const Space& space, const EntityDescription& entity, ObjectID id,
                             ObjectContext* context)
    : id_(id), context_(context), values_(space.values) {
  if (!space.inserted) {
    // The object stays a fault, but its slots must exist already: loading assigns to them and the
    // destructor destroys them.
    std::uninitialized_value_construct_n(values_, space.count);
    return;
  }
  // Built as copies of the defaults rather than made empty and assigned.
  const auto& attributes = entity.attributes();
  // Slots hold the attributes first and the to-one links after them. With 3 attributes and 2
  // links, slots 0 to 2 get defaults and slots 3 and 4 start empty.
  const size_t withDefault = std::min(attributes.size(), space.count);
  size_t made = 0;
  try {
    for (; made < withDefault; ++made) new (&values_[made]) Value(attributes[made].defaultValue);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the values built so
    // far are destroyed here.
    std::destroy_n(values_, made);
    throw;
  }
  std::uninitialized_value_construct_n(values_ + withDefault, space.count - withDefault);
  fault_ = false;
  inserted_ = true;
}

ManagedObject::~ManagedObject() {
  // The entity must outlive its objects, and its slot count must still be the one they were built
  // with.
  std::destroy_n(values_, entity().slotCount());
}

void ManagedObject::clearValues() {
  // Assigns instead of destroying, so every slot stays a live Value for later writes and for the
  // destructor.
  for (size_t i = 0, n = entity().slotCount(); i < n; ++i) values_[i] = Value();
}

// True when the values are loaded already. Without a context nothing can be loaded: the object
// turns into an empty, inaccessible one, and clearing the fault flag keeps later reads from trying
// again.
bool ManagedObject::fire() {
  if (!fault_) return true;
  if (!context_) {
    clearValues();
    fault_ = false;
    inaccessible_ = true;
    return false;
  }
  return context_->fireFault(*this);
}

Value ManagedObject::value(std::string_view key) {
  if (auto* a = entity().attributeNamed(key)) return value(a->slot);
  // A to-many link has no slot of its own and keeps SIZE_MAX, so its name counts as unknown here.
  if (auto* r = entity().relationshipNamed(key); r && r->slot != SIZE_MAX) return value(r->slot);
#if defined(TOLVAN_DEBUG_CHECKS)
  std::fprintf(stderr, "ManagedObject: %s has no attribute or to-one link named \"%.*s\"\n",
               entity().name().c_str(), static_cast<int>(key.size()), key.data());
  std::abort();
#endif
  return noValue();
}

Value ManagedObject::value(size_t slot) {
  if (slot >= entity().slotCount()) return noValue();
  if (fault_) fire();
  return values_[slot];
}

bool ManagedObject::setValue(std::string_view key, Value v) {
  // Looks at attributes only: a link's key has to go through setToOne, which also updates the
  // other side.
  auto* a = entity().attributeNamed(key);
  return a && setValue(a->slot, std::move(v));
}

bool ManagedObject::setValueChecked(size_t slot, Value v) {
  // The bound is the attribute count, not slotCount(), so the slots of to-one links are refused as
  // well.
  if (slot >= entity().attributes().size()) return false;
  if (!coerce(entity().attributes()[slot].type, v)) return false;
  return setSlot(slot, std::move(v));
}

bool ManagedObject::ensureWritable() {
  if (deleted_) return false;
  if (context_ && context_->isReadOnly()) return false;
  // Loads before the write, so that the old value can be compared and a later load does not
  // replace the new one.
  if (fault_) fire();
  return true;
}

bool ManagedObject::setSlot(size_t slot, Value v) {
  if (inserted_ && !insertFlushed_) {  // the common case of a fresh insert
    values_[slot] = std::move(v);
    return true;
  }
  if (!ensureWritable()) return false;
  // Writing the value already there succeeds without marking the object as changed.
  if (values_[slot] == v) return true;
  values_[slot] = std::move(v);
  // Slot 3 adds the bit 8. Shifting a 64-bit number by 64 or more is undefined, hence the separate
  // case.
  changedSlots_ |= slot < 64 ? uint64_t{1} << slot : ~uint64_t{0};
  if (context_) context_->noteChanged(*this);
  return true;
}

std::optional<WallTime> ManagedObject::dateValue(std::string_view key) {
  Value v = value(key);
  if (v.isNull()) return std::nullopt;
  // Dates are stored as seconds in a double. 1.5 becomes 1,500,000,000 ns; rounding, not
  // truncating, absorbs the small error of the double.
  auto ns = std::chrono::nanoseconds(static_cast<int64_t>(std::llround(v.toDouble() * 1e9)));
  return WallTime(std::chrono::duration_cast<WallTime::duration>(ns));
}

bool ManagedObject::setDateValue(std::string_view key, std::optional<WallTime> t) {
  if (!t) return setValue(key, Value());
  double seconds = std::chrono::duration<double>(t->time_since_epoch()).count();
  return setValue(key, Value(seconds));
}

ObjectPtr ManagedObject::toOne(std::string_view name) {
  auto* r = entity().relationshipNamed(name);
  if (!r || r->toMany || !context_) return nullptr;
  Value key = value(r->slot);
  if (key.isNull()) return nullptr;
  return context_->objectWithID(ObjectID(r->destination, key.toInt64()));
}

bool ManagedObject::setToOne(std::string_view name, const Ptr& target) {
  auto* r = entity().relationshipNamed(name);
  if (!r || r->toMany || !context_) return false;
  // Entities are compared by address, so the target must come from the same Model instance. A null
  // target skips these checks and clears the link.
  if (target &&
      (&target->entity() != r->destination || target->context() != context_ || target->isDeleted())) {
    return false;
  }
  // Has to come before the slot is read below: in a fault it does not hold the stored key yet.
  if (!ensureWritable()) return false;
  const Value& current = values_[r->slot];
  Value wanted = target ? Value(target->objectID().primaryKey()) : Value();
  if (current == wanted) return true;
  // The old partner is looked up while the slot still holds its key; setSlot at the end replaces
  // it.
  ObjectPtr old =
      current.isNull() ? nullptr : context_->objectWithID(ObjectID(r->destination, current.toInt64()));
  auto self = shared_from_this();
  if (r->inverse && !r->inverse->toMany) {
    // One-to-one: the old partner lets go of us, the new one of its old partner.
    size_t inv = r->inverse->slot;
    // Say A1 is paired with B1 and A2 with B2, and A1 is now set to B2: B1 and A2 lose their
    // links, then B2 and A1 point at each other. setSlot is used instead of setToOne because the
    // latter would come back to this side. The old partner is cleared only if it still points
    // here.
    if (old && !old->isDeleted() && old->value(inv) == Value(id_.primaryKey())) old->setSlot(inv, Value());
    if (target) {
      Value previous = target->value(inv);
      if (!previous.isNull() && previous != Value(id_.primaryKey())) {
        auto prevOwner = context_->objectWithID(ObjectID(id_.entity(), previous.toInt64()));
        if (prevOwner && !prevOwner->isDeleted()) prevOwner->setSlot(r->slot, Value());
      }
      target->setSlot(inv, Value(id_.primaryKey()));
    }
  } else if (r->inverse) {
    // The to-many side changed too.
    if (old && !old->isDeleted()) context_->noteLinkChanged(old);
    if (target) context_->noteLinkChanged(target);
  }
  return setSlot(r->slot, std::move(wanted));
}

std::vector<ObjectPtr> ManagedObject::toMany(std::string_view name) {
  auto* r = entity().relationshipNamed(name);
  if (!r || !r->toMany || !context_) return {};
  // The context gets the whole description, since the link may be kept in the destination's column
  // or in a join table.
  return context_->relatedObjects(*this, *r);
}

bool ManagedObject::addToMany(std::string_view name, const Ptr& target) {
  auto* r = entity().relationshipNamed(name);
  if (!r || !r->toMany || !context_ || !target) return false;
  if (&target->entity() != r->destination || target->context() != context_ || target->isDeleted())
    return false;
  if (r->storage == RelationshipDescription::Storage::InverseForeignKey) {
    // The link is a column of the target, so setting it there also takes the target away from a
    // former owner: an object holds just one key per to-one link.
    return target->setToOne(r->inverse->name, shared_from_this());
  }
  // Both ends are checked before the pair is noted, so a refusal leaves no half-made link.
  if (!ensureWritable() || !target->ensureWritable()) return false;
  context_->noteJoin(*r, id_.primaryKey(), target->objectID().primaryKey(), true);
  context_->noteLinkChanged(shared_from_this());
  if (r->inverse) context_->noteLinkChanged(target);
  return true;
}

// Unlike addToMany, this does not turn a deleted target away up front.
bool ManagedObject::removeFromMany(std::string_view name, const Ptr& target) {
  auto* r = entity().relationshipNamed(name);
  if (!r || !r->toMany || !context_ || !target) return false;
  if (&target->entity() != r->destination || target->context() != context_) return false;
  if (r->storage == RelationshipDescription::Storage::InverseForeignKey) {
    // A target that points elsewhere is not ours to clear: removing it from object 5 while it
    // holds key 7 reports success and leaves the 7 in place.
    if (target->value(r->inverse->slot) != Value(id_.primaryKey())) return true;
    return target->setToOne(r->inverse->name, nullptr);
  }
  if (!ensureWritable()) return false;
  context_->noteJoin(*r, id_.primaryKey(), target->objectID().primaryKey(), false);
  context_->noteLinkChanged(shared_from_this());
  if (r->inverse) context_->noteLinkChanged(target);
  return true;
}

}  // namespace platform::store
