#pragma once
// The older forum's own errors: the domain
// "com.tolvan.quorvalen.client.forum.error" with the codes of
// KWForumErrorType and no user info. Code 4 is the thread editor's cancel
// and never comes from a service string.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Error.h"

namespace tolvan {

inline constexpr const char* kKWForumErrorDomain = "com.tolvan.quorvalen.client.forum.error";

enum class KWForumErrorType : uint16_t {
  Other = 0,          // a string neither table names, or an empty one
  Server = 1,         // "error_server"
  ForumNotExist = 2,  // "error_fourm_not_exist" (the service's spelling)
  UserBanned = 3,     // "error_user_banned"
  Cancelled = 4,      // the thread editor was left without sending
};

platform::Error forumErrorOfType(KWForumErrorType type);
// Whole strings, letter case included; anything else gives Other.
platform::Error forumErrorFromString(std::string_view text);
bool isForumError(const platform::Error& error);
bool isForumErrorOfType(const platform::Error& error, KWForumErrorType type);

// The error of a reply's "error" string: the server domain's error where
// its table names the string, else the forum's own.
platform::Error forumErrorFromReplyString(const std::string& text);

}  // namespace tolvan
