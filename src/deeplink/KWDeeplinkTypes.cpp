/*
 * Keeps deep-link kinds in one list that is scanned front to back, so a look-up returns the
 * earliest entry with a matching name.
 */
#include "deeplink/KWDeeplinkTypes.h"

#include "hub/KWPorts.h"

namespace tolvan {

std::shared_ptr<KWDeeplinkTypes> KWDeeplinkTypes::of(KWPorts& ports) {
  if (auto types = ports.find<KWDeeplinkTypes>()) return types;
  auto types = std::make_shared<KWDeeplinkTypes>();
  ports.provide<KWDeeplinkTypes>(types);
  return types;
}

bool KWDeeplinkTypes::add(std::shared_ptr<const KWDeeplinkType> type) {
  if (!type) return false;
  const std::string name = type->type();
  // Tested before the push, so a refused kind leaves the list as it was.
  if (name.empty() || KWDeeplinkRequest::kindForType(name) || typeNamed(name)) return false;
  types_.push_back(std::move(type));
  return true;
}

const KWDeeplinkType* KWDeeplinkTypes::typeNamed(std::string_view type) const {
  for (const auto& entry : types_)
    if (entry->type() == type) return entry.get();
  return nullptr;
}

}  // namespace tolvan
