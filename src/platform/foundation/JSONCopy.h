#pragma once
// Copies of JSON values made without recursion: the depth of a value costs
// heap, never stack, so a copy or a filtered copy of whatever a server sent
// cannot overflow the stack of the thread that makes it.

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

enum class JSONCopyStep {
  Copy,     // a scalar as it is; an object or array with its members filtered in turn
  Drop,     // left out of its object or array (the root: null)
  Replace,  // `replacement` in its place, not looked into
};

// Asked for the root (key null) and for every member below it (key null for
// array elements), parents before their members.
using JSONCopyFilter = std::function<JSONCopyStep(const std::string* key, const nlohmann::json& value,
                                                  nlohmann::json& replacement)>;

nlohmann::json copyJSON(const nlohmann::json& value, const JSONCopyFilter& filter = nullptr);

}  // namespace platform
