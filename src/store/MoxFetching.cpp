/*
 * Turns the fetch and count results of a context into plain values under two conventions for
 * failure. The try functions return nullopt, so a caller can tell a failed fetch from one without
 * rows; the others turn failure into an empty list, null or 0. Lists of values of any length go
 * through tryFetchIn, which splits them over several fetches.
 */
#include "store/MoxFetching.h"

#include <algorithm>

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

std::optional<std::vector<ObjectPtr>> tryFetchIn(ObjectContext& context, const std::string& entity,
                                                 const std::string& keyPath,
                                                 const std::vector<platform::store::Value>& values,
                                                 const platform::store::Predicate& also) {
  std::vector<ObjectPtr> out;
  // 20000 values make three fetches, of 8192, 8192 and 3616. An empty list makes none and yields
  // an empty result, not nullopt. Rows come back chunk by chunk, and a value repeated in two
  // chunks brings its rows twice.
  for (size_t at = 0; at < values.size(); at += kMaxValuesPerFetch) {
    auto end = values.begin() + std::ptrdiff_t(std::min(values.size(), at + kMaxValuesPerFetch));
    std::vector<platform::store::Value> chunk(values.begin() + std::ptrdiff_t(at), end);
    auto fetched = tryFetch(
        context, FetchRequest(entity).where(platform::store::key(keyPath).in(std::move(chunk)) && also));
    // One failed chunk discards the rows gathered so far, so a partial list is not taken for a
    // complete one.
    if (!fetched) return std::nullopt;
    out.insert(out.end(), fetched->begin(), fetched->end());
  }
  return out;
}

std::vector<ObjectPtr> fetchIn(ObjectContext& context, const std::string& entity, const std::string& keyPath,
                               const std::vector<platform::store::Value>& values,
                               const platform::store::Predicate& also) {
  auto found = tryFetchIn(context, entity, keyPath, values, also);
  return found ? std::move(*found) : std::vector<ObjectPtr>{};
}

// The request is taken by value, so setting the limit leaves the caller's request unchanged.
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
