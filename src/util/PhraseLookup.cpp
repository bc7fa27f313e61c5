/*
 * Keeps one phrase lookup for the whole process behind a mutex; with none installed, a key is
 * returned as its own phrase.
 */
#include "util/PhraseLookup.h"

#include <memory>
#include <mutex>

namespace tolvan {
namespace {

std::mutex& lookupMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<const PhraseLookup>& installedLookup() {
  static std::shared_ptr<const PhraseLookup> lookup;
  return lookup;
}

}  // namespace

void setPhraseLookup(PhraseLookup lookup) {
  std::lock_guard lock(lookupMutex());
  installedLookup() = lookup ? std::make_shared<const PhraseLookup>(std::move(lookup)) : nullptr;
}

std::string localizedPhrase(std::string_view key) {
  std::shared_ptr<const PhraseLookup> lookup;
  {
    // Only the pointer is copied under the lock. The lookup then runs unlocked, and the copy keeps
    // it alive if another thread replaces it meanwhile.
    std::lock_guard lock(lookupMutex());
    lookup = installedLookup();
  }
  return lookup ? (*lookup)(key) : std::string(key);
}

}  // namespace tolvan
