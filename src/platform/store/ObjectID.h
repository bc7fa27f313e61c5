#pragma once
// The identity of a stored object: its entity and its primary key. Keys are
// handed out by the writing context when an object is inserted and never
// reused, so an id means the same object in every context of a store.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform::store {

class EntityDescription;

class ObjectID {
 public:
  ObjectID() = default;
  ObjectID(const EntityDescription* entity, int64_t primaryKey) : entity_(entity), pk_(primaryKey) {}

  bool isNull() const { return entity_ == nullptr; }
  const EntityDescription* entity() const { return entity_; }
  int64_t primaryKey() const { return pk_; }

  bool operator==(const ObjectID& o) const { return entity_ == o.entity_ && pk_ == o.pk_; }
  bool operator<(const ObjectID& o) const {
    return entity_ != o.entity_ ? std::less<const EntityDescription*>()(entity_, o.entity_) : pk_ < o.pk_;
  }

 private:
  const EntityDescription* entity_ = nullptr;
  int64_t pk_ = 0;
};

struct ObjectIDHash {
  size_t operator()(const ObjectID& id) const {
    return std::hash<const void*>()(id.entity()) * 31 + std::hash<int64_t>()(id.primaryKey());
  }
};

}  // namespace platform::store

template <>
struct std::hash<platform::store::ObjectID> : platform::store::ObjectIDHash {};
