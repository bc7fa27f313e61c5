#pragma once
// The lucky draw's error values: domain "com.tolvan.error.luckydraw", code
// only (no user information).
//   0  unsupported region: no lucky-draw host for the region, or a server
//      "error" that is not a number
//   10, 11  the host no longer accepts the session key (the key is cleared
//      before the error is passed on)
//   25  the game version sent with a spin is not the current one
//   26  the user dismissed the server choice (the spin is given up quietly)

#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Error.h"

namespace tolvan {

inline constexpr const char* kKWLuckyDrawErrorDomain = "com.tolvan.error.luckydraw";
inline constexpr int64_t kKWLuckyDrawErrorUnsupportedRegion = 0;
inline constexpr int64_t kKWLuckyDrawErrorSessionExpired = 10;
inline constexpr int64_t kKWLuckyDrawErrorSessionInvalid = 11;
inline constexpr int64_t kKWLuckyDrawErrorGameVersion = 25;
inline constexpr int64_t kKWLuckyDrawErrorServerChoiceCancelled = 26;

platform::Error luckyDrawErrorOfCode(int64_t code);
bool isLuckyDrawErrorOfCode(const platform::Error& error, int64_t code);
bool luckydraw_isGameVersionError(const platform::Error& error);

class KWLuckyDrawErrorUtility {
 public:
  // With an "error" member: the error of the domain whose code is that
  // member's integer value (a number, or a text that begins with one; any
  // other value, or a number out of range, is code 0). Otherwise none, and
  // none for anything that is not an object.
  static std::optional<platform::Error> parseErrorFromDictionary(const nlohmann::json& dictionary);
  static platform::Error kUnsupportedRegionError();
};

}  // namespace tolvan
