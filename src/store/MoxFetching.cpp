#include "store/MoxFetching.h"

namespace tolvan::mox {

using platform::store::FetchRequest;
using platform::store::ObjectContext;
using platform::store::ObjectPtr;

std::vector<ObjectPtr> fetchObjects(ObjectContext& context, const FetchRequest& request) {
  auto fetched = context.fetch(request);
  return fetched.ok() ? std::move(*fetched) : std::vector<ObjectPtr>{};
}

std::optional<std::vector<ObjectPtr>> tryFetch(ObjectContext& context, const FetchRequest& request) {
  auto fetched = context.fetch(request);
  if (!fetched.ok()) return std::nullopt;
  return std::move(*fetched);
}

ObjectPtr fetchFirst(ObjectContext& context, FetchRequest request) {
  request.fetchLimit = 1;
  auto found = fetchObjects(context, request);
  return found.empty() ? nullptr : found.front();
}

size_t countObjects(ObjectContext& context, const FetchRequest& request) {
  auto counted = context.count(request);
  return counted.ok() ? *counted : 0;
}

std::vector<platform::store::Value> idValues(const std::vector<uint64_t>& ids) {
  std::vector<platform::store::Value> out;
  out.reserve(ids.size());
  for (auto id : ids) out.emplace_back(id);
  return out;
}

}  // namespace tolvan::mox
