/*
 * Turns the two services' failures into error values under separate domains. Web API strings go
 * through a fixed table to a code and a description, while chat codes are kept as they are and
 * only some gain a phrase. Phrases are looked up when the error is made.
 */
#include "live/KWTVError.h"

#include <array>
#include <string_view>

#include "util/PhraseLookup.h"

namespace tolvan {

namespace {

struct Row {
  std::string_view result;
  int64_t code;
  std::string_view phrase;  // empty: the description is the string itself
};

// Codes that also appear in KWTVChannelErrorCode must keep the same numbers there. The array size
// must match the rows: a larger one would add a blank row with code 0, which an empty result
// string would match.
constexpr std::array<Row, 13> kRows = {{
    {"error_unknown", 1, ""},
    {"error_params", 2, ""},
    {"error_server", 3, "ky_error_server"},
    {"error_login_required", 4, ""},
    {"error_access_restriction", 5, ""},
    {"error_not_streaming", 6, "ky_error_not_streaming"},
    {"error_channel_not_exist", 7, "ky_stream_error_channel_not_exist"},
    {"error_token_expired", 8, ""},
    {"error_streaming", 9, "ky_stream_error_streaming"},
    {"error_server_not_exist", 10, "ky_stream_error_server_not_exist"},
    {"error_partner_not_verified", 11, ""},
    {"error_point_not_enough", 12, "ky_stream_error_point_not_enough"},
    {"error_free_gift_limit", 13, "ky_error_free_gift_limit"},
}};

}  // namespace

platform::Error tv_errorWithServerResult(const std::optional<std::string>& result) {
  if (result) {
    for (const Row& row : kRows) {
      if (row.result != *result) continue;
      return platform::Error::described(kKWTVChannelErrorDomain, row.code,
                                        row.phrase.empty() ? *result : localizedPhrase(row.phrase));
    }
  }
  // An unlisted string stays readable as the description; an absent one gives an empty
  // description.
  return platform::Error::described(kKWTVChannelErrorDomain, KWTVChannelErrorUnknown, result.value_or(""));
}

bool tv_isChannelServerError(const platform::Error& error) {
  return error.domain() == kKWTVChannelErrorDomain;
}

platform::Error tv_chatErrorWithResult(uint32_t result) {
  std::string_view phrase;
  if (result == 4) phrase = "ky_live_no_permission";
  if (result == 109) phrase = "ky_live_error_unverified_user";
  if (result == kKWTVChatResultSpam) phrase = "ky_tarpo_spam";
  // A code without a phrase carries just its domain and number.
  if (phrase.empty()) return platform::Error(kKWTVChatErrorDomain, result);
  return platform::Error::described(kKWTVChatErrorDomain, result, localizedPhrase(phrase));
}

}  // namespace tolvan
