#pragma once
// Test helpers: the recorded answers under testdata/, and decoding or
// encoding a record in one call. The record tests sit in this namespace,
// where `json` names nlohmann's value as well.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2Coding.h"

namespace tolvan::testing {

using nlohmann::json;

inline nlohmann::json forumV2TestData(const std::string& name) {
  const char* root = std::getenv("TOLVAN_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/src/forumv2/testdata/" + name);
  EXPECT_TRUE(in) << name;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return nlohmann::json::parse(text);
}

template <class T>
platform::Result<T> decodeAs(const nlohmann::json& v, KWDateEpoch dates = KWDateEpoch::Since1970) {
  T out{};
  if (auto e = fv2Decode(v, out, DecodeContext(dates))) return *e;
  return out;
}

template <class T>
platform::Result<T> decodeText(std::string_view text) {
  return decodeAs<T>(nlohmann::json::parse(text));
}

template <class T>
nlohmann::json encoded(const T& value, KWDateEpoch dates = KWDateEpoch::Since1970) {
  nlohmann::json out;
  fv2Encode(value, out, EncodeOptions{dates});
  return out;
}

inline platform::WallTime secondsSince1970(double s) {
  return platform::WallTime(std::chrono::microseconds(static_cast<int64_t>(s * 1e6)));
}

}  // namespace tolvan::testing
