#pragma once
// What a hand-written reader of a JSON document does at least: every value
// visited once, texts by length, numbers by value (so nothing is skipped).
#include <string>

#include <nlohmann/json.hpp>

namespace bench {

inline double walkJSON(const nlohmann::json& value) {
  double sum = 0;
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) sum += double(key.size()) + walkJSON(member);
  } else if (value.is_array()) {
    for (const auto& element : value) sum += walkJSON(element);
  } else if (value.is_string()) {
    sum += double(value.get_ref<const std::string&>().size());
  } else if (value.is_number()) {
    sum += value.get<double>();
  } else if (value.is_boolean()) {
    sum += value.get<bool>() ? 1 : 0;
  }
  return sum;
}

}  // namespace bench
