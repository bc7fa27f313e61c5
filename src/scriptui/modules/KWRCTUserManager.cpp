/*
 * Answers two look-ups, each through hooks that return signals tied to the module's lifetime. User
 * info is tried in order: the guest, the locally known user, then a request that waits for the TCP
 * login.
 */
#include "scriptui/modules/KWRCTUserManager.h"

#include <chrono>

#include "platform/script/ScriptConvert.h"

namespace tolvan {

using nlohmann::json;
using platform::script::ScriptReply;

void KWRCTUserManager::invoke(const std::string& method, const json& args, const ScriptReply& reply) {
  if (method == "infoForUserID") return infoForUserID(arg(args, 0), reply);
  auto appID = platform::script::toUInt32(arg(args, 0));
  if (!appID) return reply.reject("error_params");
  if (!hooks_.sessionKeyForAppID) return reply.reject("error_session");
  hooks_.sessionKeyForAppID(*appID).take(1).subscribe(
      lifetime_,
      [reply](const std::string& key) {
        if (key.empty())
          reply.reject("error_empty_session_key");
        else
          reply.resolve(json{{"sessionKey", key}});
      },
      [reply](const platform::Error& error) { reply.reject("error_session", error.describe()); },
      [reply] {
        // Completion also follows a value, so only a signal that ended without one is rejected
        // here.
        if (!reply.answered()) reply.reject("error_empty_session_key");
      });
}

void KWRCTUserManager::infoForUserID(const json& id, const ScriptReply& reply) {
  auto userID = platform::script::toUInt64(id);
  if (!userID) return reply.reject("error_params");
  // Id 0 is the guest and is answered before the session check, so it works while signed out.
  if (*userID == 0) {
    return reply.resolve(
        json{{"userID", 0},
             {"username", hooks_.phrase ? hooks_.phrase("ky_guest") : std::string("ky_guest")},
             {"avatarURL", hooks_.guestAvatarAssetName ? hooks_.guestAvatarAssetName() : ""}});
  }
  if (!hooks_.isUserSession || !hooks_.isUserSession()) return reply.reject("error_session");
  if (hooks_.localUserInfo) {
    if (auto info = hooks_.localUserInfo(*userID)) return reply.resolve(*info);
  }
  if (!hooks_.onCurrentUserTCPLogin || !hooks_.requestUserInfo) return reply.reject("error_user_info");
  // Taken before the wait and compared when the answer arrives: asked in generation 4 and answered
  // in 5, the call rejects "error_session" instead of giving the new session an old answer.
  const uint64_t generation = hooks_.sessionGeneration ? hooks_.sessionGeneration() : 0;
  auto request = hooks_.requestUserInfo;
  auto sameSession = [generation, current = hooks_.sessionGeneration, isUser = hooks_.isUserSession] {
    return (!current || current() == generation) && isUser && isUser();
  };
  // The timeout stands before flattenMap, so it bounds the wait for the login and not the request
  // that follows.
  hooks_.onCurrentUserTCPLogin()
      .take(1)
      .timeout(std::chrono::duration_cast<platform::Duration>(std::chrono::seconds(kLoginWaitSeconds)))
      .flattenMap([request, userID = *userID](const rx::Unit&) { return request(userID).take(1); })
      .subscribe(
          lifetime_,
          [reply, sameSession](const json& info) {
            if (!sameSession())
              reply.reject("error_session");
            else
              reply.resolve(info);
          },
          [reply, sameSession](const platform::Error& error) {
            // After a change of session the failure is reported as the session's, whatever the
            // request's own error was; the error text is passed on in both cases.
            reply.reject(sameSession() ? "error_user_info" : "error_session", error.describe());
          },
          [reply] {
            if (!reply.answered()) reply.reject("error_user_info");
          });
}

}  // namespace tolvan
