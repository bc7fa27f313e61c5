#pragma once
// The base of the view models screens hold in place of store rows: it keeps
// the id of the row it was filled from. Two view models are equal when they
// are the same object, or when the first is of the other's class (or a
// subclass of it) and their row ids are equal.

#include <cstddef>
#include <functional>
#include <typeinfo>

#include "platform/store/ObjectID.h"

namespace tolvan {

class KWViewModel {
 public:
  virtual ~KWViewModel() = default;

  const platform::store::ObjectID& objectID() const { return objectID_; }
  void setObjectID(const platform::store::ObjectID& id) { objectID_ = id; }

  bool isEqual(const KWViewModel& other) const {
    if (this == &other) return true;
    return isKindOf(other) && objectID_ == other.objectID_;
  }
  size_t hash() const { return std::hash<platform::store::ObjectID>()(objectID_); }

 protected:
  // Whether this object is of `other`'s class or one derived from it.
  virtual bool isKindOf(const KWViewModel& other) const { return other.isBaseOf(*this); }
  virtual bool isBaseOf(const KWViewModel& /*candidate*/) const { return true; }

 private:
  platform::store::ObjectID objectID_;
};

// For a view model class T: whether `candidate` is a T.
#define TOLVAN_VIEW_MODEL_KIND(T)                              \
 protected:                                                    \
  bool isBaseOf(const KWViewModel& candidate) const override { \
    return dynamic_cast<const T*>(&candidate) != nullptr;      \
  }

}  // namespace tolvan
