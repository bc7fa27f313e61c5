#pragma once
// A forum user as the user lists and the user header show it.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/KeyedCodingForward.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWForumUser {
  static constexpr const char* kArchiveClassName = "KWForumUser";

  uint64_t uid = 0;
  std::optional<std::string> name{};
  std::optional<std::string> avatar{};  // absolute URL
  std::optional<std::string> signature{};
  std::optional<platform::WallTime> activeTimestamp{};
  bool operator==(const KWForumUser&) const = default;

  void encodeWithCoder(platform::KeyedArchiver& coder) const;
  static KWForumUser decodeWithCoder(platform::KeyedUnarchiver& coder);
  KW_JSON_MODEL(KWForumUser)
};

}  // namespace tolvan
