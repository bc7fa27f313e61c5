#pragma once
// What to fetch: an entity, a predicate, sort keys, a limit and offset, and a
// batch size (objects past the first batch come back as faults that load a
// batch at a time when first touched).

#include <cstddef>
#include <string>
#include <vector>

#include "platform/store/Predicate.h"

namespace platform::store {

struct SortDescriptor {
  std::string keyPath;  // an attribute, possibly through to-one links
  bool ascending = true;
};

struct FetchRequest {
  FetchRequest() = default;
  explicit FetchRequest(std::string entity) : entityName(std::move(entity)) {}

  std::string entityName;
  Predicate predicate;
  std::vector<SortDescriptor> sortDescriptors;
  size_t fetchLimit = 0;  // 0: no limit
  size_t fetchOffset = 0;
  size_t batchSize = 0;  // 0: every object loaded at once

  FetchRequest& where(Predicate p) {
    predicate = std::move(p);
    return *this;
  }
  FetchRequest& sortedBy(std::string keyPath, bool ascending = true) {
    sortDescriptors.push_back({std::move(keyPath), ascending});
    return *this;
  }
  FetchRequest& limit(size_t n) {
    fetchLimit = n;
    return *this;
  }
  FetchRequest& offset(size_t n) {
    fetchOffset = n;
    return *this;
  }
  FetchRequest& batches(size_t n) {
    batchSize = n;
    return *this;
  }
};

}  // namespace platform::store
