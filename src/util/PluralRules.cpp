/*
 * Answers from a process-wide cache of ICU rules, filled the first time a locale id is asked for.
 * The mutex is held for the whole call, covering both the map and the use of the rules.
 */
#include "util/PluralRules.h"

#include <map>
#include <memory>
#include <mutex>

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

namespace tolvan {
namespace {

struct Cache {
  std::mutex mutex;
  // std::less<> lets find take the string_view without building a string.
  std::map<std::string, std::unique_ptr<icu::PluralRules>, std::less<>> rules;
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

std::string pluralCategory(std::string_view localeId, double count) {
  auto& c = cache();
  std::lock_guard lock(c.mutex);
  auto it = c.rules.find(localeId);
  if (it == c.rules.end()) {
    UErrorCode status = U_ZERO_ERROR;
    const std::string id(localeId);
    std::unique_ptr<icu::PluralRules> rules(
        icu::PluralRules::forLocale(icu::Locale::createCanonical(id.c_str()), status));
    // A failure is cached as null, so the locale is not loaded again and keeps answering "other".
    if (U_FAILURE(status)) rules.reset();
    it = c.rules.emplace(id, std::move(rules)).first;
  }
  if (!it->second) return "other";
  std::string category;
  it->second->select(count).toUTF8String(category);
  return category;
}

}  // namespace tolvan
