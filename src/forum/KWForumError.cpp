/*
 * Turns the forum service's error strings into error values and tests values for the forum domain.
 * A reply's string goes to the server domain's table first, and the forum's own table decides only
 * when that gives nothing or its catch-all.
 */
#include "forum/KWForumError.h"

#include "util/KWErrorUtility.h"

namespace tolvan {

platform::Error forumErrorOfType(KWForumErrorType type) {
  return platform::Error(kKWForumErrorDomain, static_cast<int64_t>(type));
}

platform::Error forumErrorFromString(std::string_view text) {
  if (text == "error_server") return forumErrorOfType(KWForumErrorType::Server);
  if (text == "error_fourm_not_exist") return forumErrorOfType(KWForumErrorType::ForumNotExist);
  if (text == "error_user_banned") return forumErrorOfType(KWForumErrorType::UserBanned);
  return forumErrorOfType(KWForumErrorType::Other);
}

bool isForumError(const platform::Error& error) {
  return error.domain() == kKWForumErrorDomain;
}

bool isForumErrorOfType(const platform::Error& error, KWForumErrorType type) {
  // The domain has to match as well, because code 1 in another domain is not Server.
  return isForumError(error) && error.code() == static_cast<int64_t>(type);
}

platform::Error forumErrorFromReplyString(const std::string& text) {
  // The server domain's catch-all for an unlisted string.
  constexpr int64_t kUnlistedServerString = 99;
  auto server = KWErrorUtility::parseErrorFromServer(text);
  // Code 99 counts as unnamed; without this test a forum-only string would surface as the general
  // server error.
  if (!server || KWErrorUtility::isErrorServerErrorOfCode(*server, kUnlistedServerString))
    return forumErrorFromString(text);
  return *server;
}

}  // namespace tolvan
