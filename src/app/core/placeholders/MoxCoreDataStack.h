#pragma once
// The per-user messenger store. The messenger data store feature fills it in
// (contexts, observer, migration); until then it only knows its user.

#include <cstdint>

#include "app/core/placeholders/KWBaseCoreData.h"

namespace tolvan {

class MoxCoreDataStack : public KWBaseCoreData {
 public:
  MoxCoreDataStack(uint64_t userId, bool useTest) : userId_(userId), useTest_(useTest) {}
  uint64_t userId() const { return userId_; }
  bool useTest() const { return useTest_; }

  static bool anyStoresOnDisk() { return false; }
  static bool isMigrationNeeded() { return false; }
  static void performMigrationForPersistentStores() {}

 private:
  uint64_t userId_;
  bool useTest_;
};

}  // namespace tolvan
