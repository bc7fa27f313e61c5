#include "util/store/KWViewModel.h"

namespace tolvan {

bool KWViewModel::isEqual(const KWViewModel& other) const {
  if (this == &other) return true;
  // A missing id equals nothing, not even another missing one.
  return other.hasKindOfOwnClass(*this) && objectID_ && objectID_ == other.objectID_;
}

size_t KWViewModel::hash() const {
  return objectID_ ? platform::store::ObjectIDHash()(*objectID_) : 0;
}

}  // namespace tolvan
