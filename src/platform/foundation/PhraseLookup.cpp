/*
 * Keeps two process-wide lookups behind one mutex. Readers copy the shared pointer under the lock
 * and call the lookup after releasing it, so a lookup may itself ask for a phrase, and one being
 * replaced stays alive until its running calls end.
 */
#include "platform/foundation/PhraseLookup.h"

#include <memory>
#include <mutex>

namespace platform {
namespace {

std::mutex& lookupMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<const PhraseLookup>& installedLookup() {
  static std::shared_ptr<const PhraseLookup> lookup;
  return lookup;
}

std::shared_ptr<const PluralPhraseLookup>& installedPluralLookup() {
  static std::shared_ptr<const PluralPhraseLookup> lookup;
  return lookup;
}

}  // namespace

void setPhraseLookup(PhraseLookup lookup) {
  std::lock_guard lock(lookupMutex());
  // An empty function is stored as a null pointer, so readers need to test only the pointer.
  installedLookup() = lookup ? std::make_shared<const PhraseLookup>(std::move(lookup)) : nullptr;
}

std::string localizedPhrase(std::string_view key) {
  std::shared_ptr<const PhraseLookup> lookup;
  {
    std::lock_guard lock(lookupMutex());
    lookup = installedLookup();
  }
  return lookup ? (*lookup)(key) : std::string(key);
}

void setPluralPhraseLookup(PluralPhraseLookup lookup) {
  std::lock_guard lock(lookupMutex());
  installedPluralLookup() = lookup ? std::make_shared<const PluralPhraseLookup>(std::move(lookup)) : nullptr;
}

std::string localizedPluralPhrase(std::string_view key, double count) {
  std::shared_ptr<const PluralPhraseLookup> lookup;
  {
    std::lock_guard lock(lookupMutex());
    lookup = installedPluralLookup();
  }
  // The fallback ignores the count. It locks the same mutex again, so the lock must be released by
  // now.
  return lookup ? (*lookup)(key, count) : localizedPhrase(key);
}

std::string phraseOr(std::string_view key, std::string_view english) {
  std::string phrase = localizedPhrase(key);
  return phrase.empty() || phrase == key ? std::string(english) : phrase;
}

}  // namespace platform
