/*
 * Ties ranges of attributed text to live objects through a numeric id. The text carries only the
 * id, and a process-wide table guarded by one mutex maps it to a weak reference. Setting a binding
 * registers it and writes the id; reading walks the attribute runs and turns ids back into the
 * objects that are still alive.
 */
#include "util/ui/KWTextBinding.h"

#include <iterator>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/ui/AttributedString.h"
#include "util/ui/TextAttributeRuns.h"

namespace tolvan {
namespace {

struct Registry {
  std::mutex mutex;
  uint64_t next = 1;
  std::map<uint64_t, std::weak_ptr<KWTextBinding>> bindings;
};
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void kwSetTextBinding(platform::ui::AttributedString& text, platform::ui::TextRange range,
                      const std::shared_ptr<KWTextBinding>& binding) {
  if (!binding) return;
  uint64_t id;
  {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Dead entries are swept on each registration, which keeps the table from growing with
    // bindings that are gone.
    for (auto it = r.bindings.begin(); it != r.bindings.end();)
      it = it->second.expired() ? r.bindings.erase(it) : std::next(it);
    // Each call takes a fresh id, even for a binding set before, so two adjacent ranges hold
    // different values and attributeRuns does not merge them. Ids are not reused, so one left in a
    // text cannot resolve to a later binding.
    id = r.next++;
    r.bindings[id] = binding;
  }
  platform::ui::TextAttributes attributes;
  attributes.setCustom(std::string(kKWTextBinding), id);
  text.addAttributes(attributes, range);
}

std::vector<std::shared_ptr<KWTextBinding>> kwTextBindings(const platform::ui::AttributedString& text) {
  std::vector<std::shared_ptr<KWTextBinding>> out;
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  for (const auto& run : attributeRuns(text, kKWTextBinding)) {
    if (!run.value.is_number_unsigned()) continue;
    auto it = r.bindings.find(run.value.get<uint64_t>());
    if (it == r.bindings.end()) continue;
    if (auto binding = it->second.lock()) out.push_back(std::move(binding));
  }
  return out;
}

}  // namespace tolvan
