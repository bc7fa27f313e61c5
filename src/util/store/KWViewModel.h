#pragma once
// Base of the store's view models (user, chat, message, tag, discussion): the
// id of the stored object a view model was filled from gives it its identity.
// Two view models are equal when they are one object, or when the first is of
// the second's class (or a class derived from it) and their ids are equal; the
// hash is the id's. A class derived from it names itself with
// KW_VIEW_MODEL(Class) so that this "kind of" test knows it.

#include <cstddef>
#include <optional>

#include "platform/store/ObjectID.h"

namespace tolvan {

class KWViewModel {
 public:
  virtual ~KWViewModel() = default;

  // Null for view models built from records that have no stored object.
  const std::optional<platform::store::ObjectID>& objectID() const { return objectID_; }
  void setObjectID(std::optional<platform::store::ObjectID> objectID) { objectID_ = std::move(objectID); }

  bool isEqual(const KWViewModel& other) const;
  size_t hash() const;

  // True when `object` is of this object's class or of a class derived from it.
  // Every view model is of this base class; subclasses narrow it.
  virtual bool hasKindOfOwnClass(const KWViewModel& object) const { return true; }

 private:
  std::optional<platform::store::ObjectID> objectID_;
};

#define KW_VIEW_MODEL(Class)                                                   \
  bool hasKindOfOwnClass(const ::tolvan::KWViewModel& object) const override { \
    return dynamic_cast<const Class*>(&object) != nullptr;                     \
  }

}  // namespace tolvan
