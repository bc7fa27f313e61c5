/*
 * Maps the server's error strings to coded errors in the comment domain, and maps errors back to
 * the text shown to a user. The phrase is looked up when the error is made and travels in its user
 * info, so the message reader only has to take it out again.
 */
#include "comments/KWCommentError.h"

#include <nlohmann/json.hpp>

#include "util/KWErrorUtility.h"
#include "util/PhraseLookup.h"

namespace tolvan {

platform::Error commentErrorOfCode(int64_t code, const std::string& description) {
  return platform::Error(kKWCommentErrorDomain, code,
                         nlohmann::json{{"NSLocalizedDescription", description}});
}

platform::Error commentErrorFromErrorString(std::string_view text) {
  struct Entry {
    const char* text;
    int64_t code;
    const char* phrase;
  };
  static constexpr Entry kTable[] = {
      {"comment_not_found", 1, "ky_error_comment_not_found"},
      {"empty_extra_data", 2, "ky_error_unknown"},
      {"parent_not_found", 3, "ky_error_comment_not_found"},
      {"error_params", 4, "ky_error_unknown"},
      {"error_auth", 5, "ky_error_unknown"},
      {"error_server", 6, "ky_error_unknown"},
      {"user_banned", 7, "ky_error_comment_user_banner"},
      {"admin_not_found", 8, "ky_error_admin_not_found"},
  };
  // The match is exact and case-sensitive. Several codes share a phrase, so "error_auth" and
  // "error_server" read alike to the user yet stay apart as 5 and 6.
  for (const auto& e : kTable)
    if (text == e.text) return commentErrorOfCode(e.code, localizedPhrase(e.phrase));
  return commentErrorOfCode(0, localizedPhrase("ky_error_unknown"));
}

bool isCommentError(const platform::Error& error) {
  return error.domain() == kKWCommentErrorDomain;
}

std::string KWCommentErrorHelper::errorMessageFromError(const platform::Error& error) {
  if (isCommentError(error)) {
    const auto& info = error.userInfo();
    auto it = info.find("NSLocalizedDescription");
    // An empty description counts as none, so the user does not get a blank message.
    if (it != info.end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
    return localizedPhrase("ky_error_unknown");
  }
  if (error.is(kKWServerErrorDomain, 1)) return localizedPhrase("ky_error_network");
  return localizedPhrase("ky_error_unknown");
}

}  // namespace tolvan
