/*
 * Finds the overlap of text ranges and builds new JSON values from dictionaries and arrays. Most
 * functions check the JSON type first and treat a value of the wrong type as empty, so callers may
 * pass a reply's member without testing it.
 */
#include "util/Collections.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/JSONCopy.h"

namespace tolvan {

using nlohmann::json;
using platform::TextRange;

TextRange intersectRanges(TextRange a, TextRange b) {
  // Ends are taken in 64 bits so that location + length cannot wrap. For {2, 5} and {4, 10} the
  // ends are 7 and 14, and the second branch gives {4, 3}.
  uint64_t aEnd = uint64_t{a.location} + a.length;
  uint64_t bEnd = uint64_t{b.location} + b.length;
  if (b.location <= a.location && a.location < bEnd) {
    return {a.location, static_cast<uint32_t>(std::min<uint64_t>(a.length, bEnd - a.location))};
  }
  if (a.location <= b.location && b.location < aEnd) {
    return {b.location, static_cast<uint32_t>(std::min<uint64_t>(b.length, aEnd - b.location))};
  }
  return TextRange::notFound();
}

json kw_recursivelyPruneNulls(const json& value) {
  // Replies nest as deep as their sender likes; the copy keeps that depth off the stack.
  return platform::copyJSON(value, [](const std::string*, const json& member, json&) {
    return member.is_null() ? platform::JSONCopyStep::Drop : platform::JSONCopyStep::Copy;
  });
}

bool kw_containsKeys(const json& dictionary, const std::vector<std::string>& keys) {
  if (!dictionary.is_object()) return keys.empty();
  for (const auto& k : keys) {
    auto it = dictionary.find(k);
    // A key that holds null counts as missing.
    if (it == dictionary.end() || it->is_null()) return false;
  }
  return true;
}

std::optional<std::string> kw_keyForValue(const json& dictionary, const json& value) {
  if (!dictionary.is_object()) return std::nullopt;
  for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
    // With several matches the first in key order wins: looking for 1 in {"a": 1, "b": 1} gives
    // "a".
    if (*it == value) return it.key();
  }
  return std::nullopt;
}

json kw_merge(const json& dictionary, const json& other) {
  json out = dictionary.is_object() ? dictionary : json::object();
  if (other.is_object()) {
    // Shallow: {"a": {"x": 1}} merged with {"a": {"y": 2}} gives {"a": {"y": 2}}. A null in
    // `other` overwrites as well.
    for (auto it = other.begin(); it != other.end(); ++it) out[it.key()] = *it;
  }
  return out;
}

json kw_map(const json& dictionary,
            const std::function<std::optional<json>(const std::string&, const json&)>& f) {
  json out = json::object();
  if (!dictionary.is_object()) return out;
  for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
    if (auto v = f(it.key(), *it)) out[it.key()] = std::move(*v);
  }
  return out;
}

json rz_flatten(const json& array) {
  json out = json::array();
  if (!array.is_array()) return out;
  for (const auto& e : array) {
    if (e.is_array()) {
      // Inner arrays are copied as they are, so [[1, [2]], 3] becomes [1, [2], 3].
      for (const auto& inner : e) out.push_back(inner);
    } else {
      out.push_back(e);
    }
  }
  return out;
}

json dictionaryForKey(const json& array, const std::string& keyPath) {
  json out = json::object();
  if (!array.is_array()) return out;
  for (const auto& e : array) {
    const json* v = &e;
    size_t start = 0;
    // Walks the path one part per turn, so "user.id" looks up "user" and then "id" inside it. A
    // missing part or a non-object on the way skips the element.
    while (v) {
      size_t dot = keyPath.find('.', start);
      std::string part = keyPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      if (!v->is_object()) {
        v = nullptr;
        break;
      }
      auto it = v->find(part);
      v = it == v->end() ? nullptr : &*it;
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    if (!v || v->is_null()) continue;
    // Values other than strings are keyed by their JSON text, so 7 and "7" share the key "7" and
    // the later element replaces the earlier.
    out[v->is_string() ? v->get<std::string>() : v->dump()] = e;
  }
  return out;
}

}  // namespace tolvan
