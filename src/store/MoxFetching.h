#pragma once
// Small fetch helpers shared by the entity operations. A failed fetch reads
// as no rows: the entity operations report no errors to their callers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/FetchRequest.h"
#include "platform/store/ObjectContext.h"

namespace tolvan::mox {

std::vector<platform::store::ObjectPtr> fetchObjects(platform::store::ObjectContext& context,
                                                     const platform::store::FetchRequest& request);
// For get-or-create operations: none when the fetch failed, so that they
// insert nothing rather than a second row for a stored id.
std::optional<std::vector<platform::store::ObjectPtr>> tryFetch(platform::store::ObjectContext& context,
                                                                const platform::store::FetchRequest& request);
// Rows whose `keyPath` is among `values` (and that match `also`), fetched in
// chunks that stay within SQLite's limit on bound values; none when a chunk
// failed. One fetch for every list a screen or a reply brings.
std::optional<std::vector<platform::store::ObjectPtr>> tryFetchIn(
    platform::store::ObjectContext& context, const std::string& entity, const std::string& keyPath,
    const std::vector<platform::store::Value>& values, const platform::store::Predicate& also = {});
std::vector<platform::store::ObjectPtr> fetchIn(platform::store::ObjectContext& context,
                                                const std::string& entity, const std::string& keyPath,
                                                const std::vector<platform::store::Value>& values,
                                                const platform::store::Predicate& also = {});
// The largest list one fetch binds.
inline constexpr size_t kMaxValuesPerFetch = 8192;

// The first row (fetch limit 1), or null.
platform::store::ObjectPtr fetchFirst(platform::store::ObjectContext& context,
                                      platform::store::FetchRequest request);
size_t countObjects(platform::store::ObjectContext& context, const platform::store::FetchRequest& request);
// Ids as bound values (unsigned ids keep their bit pattern).
std::vector<platform::store::Value> idValues(const std::vector<uint64_t>& ids);

template <class Entity>
std::vector<Entity> wrapAll(const std::vector<platform::store::ObjectPtr>& objects) {
  std::vector<Entity> out;
  out.reserve(objects.size());
  for (const auto& o : objects) out.emplace_back(o);
  return out;
}

}  // namespace tolvan::mox
