#pragma once
// Functional operations over sequences that the app uses in place of hand-
// written loops, the small value types that go with them, and operations on
// JSON dictionaries and arrays. Every operation returns a new collection and
// leaves its argument alone. A block that may give "nothing" returns a
// std::optional or a pointer; empty results are dropped.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextRange.h"

namespace tolvan {

namespace detail {
template <class T>
struct Maybe;
template <class T>
struct Maybe<std::optional<T>> {
  using Value = T;
  static bool has(const std::optional<T>& v) { return v.has_value(); }
  static T get(std::optional<T>&& v) { return std::move(*v); }
};
template <class T>
struct Maybe<std::shared_ptr<T>> {
  using Value = std::shared_ptr<T>;
  static bool has(const std::shared_ptr<T>& v) { return v != nullptr; }
  static std::shared_ptr<T> get(std::shared_ptr<T>&& v) { return std::move(v); }
};
template <class T>
struct Maybe<T*> {
  using Value = T*;
  static bool has(T* v) { return v != nullptr; }
  static T* get(T*&& v) { return v; }
};
}  // namespace detail

template <class T>
struct KWArrayPartition {
  std::vector<T> first;
  std::vector<T> second;
  bool operator==(const KWArrayPartition&) const = default;
};

template <class T>
struct KWIndexedObject {
  T obj;
  size_t index = 0;
};

template <class A, class B>
struct KWTuple {
  A first;
  B second;
  bool operator==(const KWTuple&) const = default;
};

template <class T, class F>
auto rz_map(const std::vector<T>& v, F f) {
  using R = std::decay_t<std::invoke_result_t<F, const T&>>;
  std::vector<typename detail::Maybe<R>::Value> out;
  out.reserve(v.size());
  for (const auto& e : v) {
    R r = f(e);
    if (detail::Maybe<R>::has(r)) out.push_back(detail::Maybe<R>::get(std::move(r)));
  }
  return out;
}

template <class T, class F>
auto rz_mapIndex(const std::vector<T>& v, F f) {
  using R = std::decay_t<std::invoke_result_t<F, const T&, size_t>>;
  std::vector<typename detail::Maybe<R>::Value> out;
  for (size_t i = 0; i < v.size(); ++i) {
    R r = f(v[i], i);
    if (detail::Maybe<R>::has(r)) out.push_back(detail::Maybe<R>::get(std::move(r)));
  }
  return out;
}

template <class T, class F>
auto rz_firstNonNilAfterMap(const std::vector<T>& v, F f) {
  using R = std::decay_t<std::invoke_result_t<F, const T&>>;
  for (const auto& e : v) {
    R r = f(e);
    if (detail::Maybe<R>::has(r)) return r;
  }
  return R{};
}

template <class T, class F>
std::vector<T> rz_filter(const std::vector<T>& v, F pred) {
  std::vector<T> out;
  for (const auto& e : v) {
    if (pred(e)) out.push_back(e);
  }
  return out;
}

// The elements that are a kind of U (a checked cast over shared pointers).
template <class U, class T>
std::vector<std::shared_ptr<U>> rz_filterByClass(const std::vector<std::shared_ptr<T>>& v) {
  std::vector<std::shared_ptr<U>> out;
  for (const auto& e : v) {
    if (auto u = std::dynamic_pointer_cast<U>(e)) out.push_back(std::move(u));
  }
  return out;
}

template <class T, class F>
std::optional<T> rz_first(const std::vector<T>& v, F pred) {
  for (const auto& e : v) {
    if (pred(e)) return e;
  }
  return std::nullopt;
}

template <class T, class F>
std::optional<size_t> rz_findIndex(const std::vector<T>& v, F pred) {
  for (size_t i = 0; i < v.size(); ++i) {
    if (pred(v[i])) return i;
  }
  return std::nullopt;
}

// Ties keep the earliest element.
template <class T, class Less = std::less<>>
std::optional<T> rz_max(const std::vector<T>& v, Less less = {}) {
  if (v.empty()) return std::nullopt;
  const T* best = &v.front();
  for (const auto& e : v) {
    if (less(*best, e)) best = &e;
  }
  return *best;
}

template <class T, class Less = std::less<>>
std::optional<T> rz_min(const std::vector<T>& v, Less less = {}) {
  if (v.empty()) return std::nullopt;
  const T* best = &v.front();
  for (const auto& e : v) {
    if (less(e, *best)) best = &e;
  }
  return *best;
}

template <class T>
std::vector<T> rz_reverse(const std::vector<T>& v) {
  return std::vector<T>(v.rbegin(), v.rend());
}

template <class T, class A, class F>
A rz_reduce(const std::vector<T>& v, F f, A initial) {
  for (const auto& e : v) initial = f(std::move(initial), e);
  return initial;
}

template <class T>
std::vector<T> rz_take(const std::vector<T>& v, size_t n) {
  return std::vector<T>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size())));
}

template <class T>
std::vector<T> rz_takeFromBehind(const std::vector<T>& v, size_t n) {
  if (v.size() < n) return v;
  return std::vector<T>(v.end() - static_cast<std::ptrdiff_t>(n), v.end());
}

// Elements not in `other`, without duplicates; the order is not promised
// (here: first occurrence).
template <class T>
std::vector<T> rz_difference(const std::vector<T>& v, const std::vector<T>& other) {
  std::vector<T> out;
  for (const auto& e : v) {
    if (std::find(other.begin(), other.end(), e) == other.end() &&
        std::find(out.begin(), out.end(), e) == out.end()) {
      out.push_back(e);
    }
  }
  return out;
}

template <class T>
std::vector<T> rz_appendUniqFromArray(const std::vector<T>& v, const std::vector<T>& other) {
  std::vector<T> out;
  for (const auto* list : {&v, &other}) {
    for (const auto& e : *list) {
      if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
    }
  }
  return out;
}

// Elements before the first that passes, and the rest from it on.
template <class T, class F>
KWArrayPartition<T> rz_partitionWithPred(const std::vector<T>& v, F pred) {
  KWArrayPartition<T> out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (pred(v[i], i)) {
      out.second.assign(v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
      return out;
    }
    out.first.push_back(v[i]);
  }
  return out;
}

template <class T>
std::vector<T> rz_flatten(const std::vector<std::vector<T>>& v) {
  std::vector<T> out;
  for (const auto& inner : v) out.insert(out.end(), inner.begin(), inner.end());
  return out;
}

// key -> element; a later element with the same key replaces the earlier.
template <class T, class F>
auto rz_groupBy(const std::vector<T>& v, F key) {
  std::map<std::decay_t<std::invoke_result_t<F, const T&>>, T> out;
  for (const auto& e : v) out.insert_or_assign(key(e), e);
  return out;
}

template <class T, class F>
auto rz_groupManyBy(const std::vector<T>& v, F key) {
  std::map<std::decay_t<std::invoke_result_t<F, const T&>>, std::vector<T>> out;
  for (const auto& e : v) out[key(e)].push_back(e);
  return out;
}

template <class T>
std::vector<T> rz_remove(const std::vector<T>& v, const T& object) {
  return rz_filter(v, [&](const T& e) { return !(e == object); });
}

template <class T>
std::vector<T> rz_replace(const std::vector<T>& v, const T& object, const T& replacement) {
  std::vector<T> out = v;
  for (auto& e : out) {
    if (e == object) e = replacement;
  }
  return out;
}

// At most `length` elements, keeping those that pass first: when more pass
// than fit, the last `length` of them; otherwise all of them plus the latest
// others, in their original order.
template <class T, class F>
std::vector<T> rz_removeTillLength(const std::vector<T>& v, size_t length, F passing) {
  if (v.size() <= length) return v;
  std::vector<KWIndexedObject<const T*>> pass, rest;
  for (size_t i = 0; i < v.size(); ++i) (passing(v[i]) ? pass : rest).push_back({&v[i], i});
  std::vector<KWIndexedObject<const T*>> kept;
  if (pass.size() > length) {
    kept.assign(pass.end() - static_cast<std::ptrdiff_t>(length), pass.end());
  } else {
    kept = pass;
    size_t others = length - pass.size();
    kept.insert(kept.end(), rest.end() - static_cast<std::ptrdiff_t>(others), rest.end());
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  }
  std::vector<T> out;
  out.reserve(kept.size());
  for (const auto& k : kept) out.push_back(*k.obj);
  return out;
}

// One element of a set (the first it lists); nullopt when it is empty.
template <class Set>
std::optional<typename Set::value_type> firstObject(const Set& set) {
  if (set.empty()) return std::nullopt;
  return *set.begin();
}

// Appends the object unless it is null.
template <class T>
void addObjectOrNil(std::vector<std::shared_ptr<T>>& array, const std::shared_ptr<T>& object) {
  if (object) array.push_back(object);
}
template <class T>
void addObjectOrNil(std::vector<T>& array, const std::optional<T>& object) {
  if (object) array.push_back(*object);
}

// The object when it is a kind of U, else null.
template <class U, class T>
std::shared_ptr<U> KWCastToClass(const std::shared_ptr<T>& object) {
  return std::dynamic_pointer_cast<U>(object);
}

// A weak reference that compares by the object it holds: equal when both
// hold the same live object (two released ones are not equal).
template <class T>
class RZWeakObject {
 public:
  RZWeakObject() = default;
  explicit RZWeakObject(const std::shared_ptr<T>& object) : object_(object), key_(object.get()) {}

  std::shared_ptr<T> object() const { return object_.lock(); }
  void setObject(const std::shared_ptr<T>& object) {
    object_ = object;
    key_ = object.get();
  }
  bool isNil() const { return object_.expired(); }

  bool operator==(const RZWeakObject& other) const {
    if (this == &other) return true;
    auto a = object();
    return a && a == other.object();
  }
  size_t hash() const { return isNil() ? 0 : std::hash<const void*>()(key_); }

 private:
  std::weak_ptr<T> object_;
  const void* key_ = nullptr;
};

template <class T>
struct RZWeakObjectHash {
  size_t operator()(const RZWeakObject<T>& w) const { return w.hash(); }
};

// Elements in order, each once, with its position at hand.
// Invariant: indexOfKey()[objects()[i]] == i for every i.
template <class T, class Hash = std::hash<T>>
class MutableOrderedSet {
 public:
  const std::vector<T>& objects() const { return objects_; }
  const std::unordered_map<T, size_t, Hash>& indexOfKey() const { return index_; }
  size_t count() const { return objects_.size(); }
  bool contains(const T& e) const { return index_.count(e) != 0; }

  void append(const T& e) {
    if (contains(e)) return;
    index_.emplace(e, objects_.size());
    objects_.push_back(e);
  }
  // Positions past the end append.
  void insert(const T& e, size_t position) {
    if (contains(e)) return;
    position = std::min(position, objects_.size());
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(position), e);
    renumberFrom(position);
  }
  void remove(const T& e) {
    auto it = index_.find(e);
    if (it == index_.end()) return;
    size_t position = it->second;
    index_.erase(it);
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(position));
    renumberFrom(position);
  }
  int64_t indexOf(const T& e) const {
    auto it = index_.find(e);
    return it == index_.end() ? -1 : static_cast<int64_t>(it->second);
  }
  // nullptr past the end.
  const T* at(size_t position) const { return position < objects_.size() ? &objects_[position] : nullptr; }
  // Nothing when the element is already present or the position is past the end.
  void replace(size_t position, const T& e) {
    if (contains(e) || position >= objects_.size()) return;
    index_.erase(objects_[position]);
    objects_[position] = e;
    index_.emplace(e, position);
  }

 private:
  void renumberFrom(size_t position) {
    for (size_t i = position; i < objects_.size(); ++i) index_.insert_or_assign(objects_[i], i);
  }

  std::vector<T> objects_;
  std::unordered_map<T, size_t, Hash> index_;
};

// Adds `object` to the set behind `set` and removes it again after `delay`
// on the main loop (if the set still exists). Each call schedules its own removal.
template <class Set, class T>
void addObjectExpireAfter(const std::shared_ptr<Set>& set, const T& object, platform::Duration delay) {
  set->insert(object);
  std::weak_ptr<Set> weak = set;
  platform::dispatchMainAfter(delay, [weak, object] {
    if (auto s = weak.lock()) s->erase(object);
  });
}

// Where the ranges overlap, starting at the later start; notFound when they
// do not. A cursor (length 0) meets a range at its start or inside it, not at its end.
platform::TextRange intersectRanges(platform::TextRange a, platform::TextRange b);

// JSON dictionaries and arrays.
nlohmann::json kw_recursivelyPruneNulls(const nlohmann::json& value);
bool kw_containsKeys(const nlohmann::json& dictionary, const std::vector<std::string>& keys);
std::optional<std::string> kw_keyForValue(const nlohmann::json& dictionary, const nlohmann::json& value);
// The receiver with every entry of `other` set on it.
nlohmann::json kw_merge(const nlohmann::json& dictionary, const nlohmann::json& other);
// Same keys, new values; a key whose new value is nullopt is left out.
nlohmann::json kw_map(
    const nlohmann::json& dictionary,
    const std::function<std::optional<nlohmann::json>(const std::string&, const nlohmann::json&)>& f);
// One level flattened: array elements replaced by their elements.
nlohmann::json rz_flatten(const nlohmann::json& array);
// value at `key` of each element -> element; elements without it are skipped.
nlohmann::json dictionaryForKey(const nlohmann::json& array, const std::string& key);

}  // namespace tolvan
