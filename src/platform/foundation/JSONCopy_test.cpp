// Outside JSON of any depth: the parse refuses nesting beyond its cap at the
// first level too deep, and copies of values deeper than any stack could
// recurse through stay off the stack.
#include "platform/foundation/JSONCopy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr int kLevels = 100000;

std::string nested(std::string_view open, std::string_view inner, std::string_view close, int levels) {
  std::string text;
  text.reserve((open.size() + close.size()) * levels + inner.size());
  for (int i = 0; i < levels; ++i) text += open;
  text += inner;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

// Arrays of [null, "x", next] and objects of {"k": next}, alternating, built
// without recursion; `members` counts every value below the root.
json deepValue(int levels, size_t* members = nullptr) {
  json root = json::array();
  json* at = &root;
  size_t count = 0;
  for (int i = 0; i < levels; ++i) {
    if (at->is_array()) {
      at->push_back(nullptr);
      at->push_back("x");
      at->push_back(json::object());
      at = &at->back();
      count += 3;
    } else {
      (*at)["k"] = json::array();
      at = &(*at)["k"];
      count += 1;
    }
  }
  if (members) *members = count;
  return root;
}

size_t depthOf(const json& value) {
  size_t depth = 0;
  for (const json* at = &value; at->is_structured(); ++depth) {
    if (at->empty()) return depth + 1;
    at = at->is_object() ? &at->begin().value() : &at->back();
  }
  return depth;
}

TEST(BoundedJSONTest, RefusesNestingBeyondTheCapInEveryShape) {
  const std::string shapes[] = {
      nested("[", "", "]", kLevels), nested("{\"a\":", "1", "}", kLevels),
      nested("[{\"k\":", "0", "}]", kLevels / 2), nested("[{\"x\":", "", "", kLevels),  // never closed
  };
  for (const auto& text : shapes) EXPECT_FALSE(parseBoundedJSON(text)) << text.substr(0, 12);

  EXPECT_TRUE(parseBoundedJSON(nested("[", "", "]", kDefaultMaxJSONDepth)));
  EXPECT_FALSE(parseBoundedJSON(nested("[", "", "]", kDefaultMaxJSONDepth + 2)));
  EXPECT_TRUE(parseBoundedJSON(nested("{\"a\":", "1", "}", 8), 8));
  EXPECT_FALSE(parseBoundedJSON(nested("{\"a\":", "1", "}", 10), 8));
  EXPECT_FALSE(parseBoundedJSON(std::string_view("{\"a\":")));
  EXPECT_EQ(parseBoundedJSON(std::string_view("[1,{\"b\":null}]")), json::parse("[1,{\"b\":null}]"));
}

TEST(JSONCopyTest, CopiesAndFiltersValuesOfAnyDepth) {
  size_t members = 0;
  const json deep = deepValue(kLevels, &members);
  EXPECT_EQ(depthOf(deep), size_t(kLevels) + 1);
  EXPECT_EQ(depthOf(copyJSON(deep)), depthOf(deep));

  // Dropping every null and replacing every text, all the way down.
  size_t asked = 0;
  const json filtered = copyJSON(deep, [&](const std::string*, const json& member, json& replacement) {
    ++asked;
    if (member.is_null()) return JSONCopyStep::Drop;
    if (member.is_string()) {
      replacement = "y";
      return JSONCopyStep::Replace;
    }
    return JSONCopyStep::Copy;
  });
  EXPECT_EQ(asked, members + 1);
  EXPECT_EQ(depthOf(filtered), depthOf(deep));
  EXPECT_EQ(filtered.size(), 2u);
  EXPECT_EQ(filtered[0], "y");

  const json small = {{"a", {1, nullptr, {{"b", "t"}}}}, {"n", nullptr}};
  EXPECT_EQ(copyJSON(small), small);
  auto dropNulls = [](const std::string*, const json& member, json&) {
    return member.is_null() ? JSONCopyStep::Drop : JSONCopyStep::Copy;
  };
  EXPECT_EQ(copyJSON(small, dropNulls), (json{{"a", {1, {{"b", "t"}}}}}));
  EXPECT_EQ(copyJSON(json(), dropNulls), json());
  EXPECT_EQ(copyJSON(json(7)), json(7));
}

}  // namespace
}  // namespace platform
