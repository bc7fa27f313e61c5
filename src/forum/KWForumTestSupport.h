/*
 * Reads a recorded answer from the source tree, as text or as parsed JSON.
 */
#pragma once
// Test helpers: the recorded answers under testdata/.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tolvan {

inline std::string forumTestDataText(const std::string& name) {
  const char* root = std::getenv("TOLVAN_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/src/forum/testdata/" + name);
  // A missing file fails the test but still returns empty text, on which the JSON parse then
  // throws.
  EXPECT_TRUE(in) << name;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline nlohmann::json forumTestData(const std::string& name) {
  return nlohmann::json::parse(forumTestDataText(name));
}

}  // namespace tolvan
