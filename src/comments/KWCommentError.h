#pragma once
// The errors of the comment service (domain "com.quorvalen.error.comment",
// codes 0 to 8 from the server's "error" strings) and the text a user sees
// for the error of any comment operation.

#include <string>
#include <string_view>

#include "platform/foundation/Error.h"

namespace tolvan {

inline constexpr const char* kKWCommentErrorDomain = "com.quorvalen.error.comment";

platform::Error commentErrorOfCode(int64_t code, const std::string& description);
// "comment_not_found" 1, "empty_extra_data" 2, "parent_not_found" 3,
// "error_params" 4, "error_auth" 5, "error_server" 6, "user_banned" 7,
// "admin_not_found" 8, anything else 0; the description is the phrase of
// the code's key, looked up now.
platform::Error commentErrorFromErrorString(std::string_view text);
bool isCommentError(const platform::Error& error);

class KWCommentErrorHelper {
 public:
  // A comment error's description ("ky_error_unknown" when it has none), no
  // connection "ky_error_network", anything else "ky_error_unknown".
  static std::string errorMessageFromError(const platform::Error& error);
};

}  // namespace tolvan
