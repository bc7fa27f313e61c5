/*
 * Answers from a value already held when there is one, and otherwise makes a request whose first
 * value, error or empty end becomes the reply.
 */
#include "scriptui/modules/KWRCTGameManager.h"

#include "platform/script/ScriptConvert.h"

namespace tolvan {

using nlohmann::json;
using platform::script::ScriptReply;

namespace {
// Turns a request into one reply: null gives `nullCode`, while an error or an end without a value
// gives `errorCode`.
void answerWith(const rx::Signal<json>& request, const platform::Lifetime& lifetime, const ScriptReply& reply,
                const char* nullCode, const char* errorCode) {
  request.take(1).subscribe(
      lifetime,
      [reply, nullCode](const json& value) {
        if (value.is_null())
          reply.reject(nullCode);
        else
          reply.resolve(value);
      },
      [reply, errorCode](const platform::Error& error) { reply.reject(errorCode, error.describe()); },
      [reply, errorCode] {
        // take(1) also completes right after a value, so reject only if nothing has answered yet.
        if (!reply.answered()) reply.reject(errorCode);
      });
}
}  // namespace

void KWRCTGameManager::invoke(const std::string& method, const json& args, const ScriptReply& reply) {
  if (method == "gameCCMSInfo") {
    // A held null is refused at once, without trying the request.
    if (auto held = hooks_.ccmsInfo ? hooks_.ccmsInfo() : std::nullopt)
      return held->is_null() ? reply.reject("error_serialize") : reply.resolve(*held);
    if (!hooks_.requestCCMSInfo) return reply.reject("error_server");
    return answerWith(hooks_.requestCCMSInfo(), lifetime_, reply, "error_serialize", "error_server");
  }
  auto gameID = platform::script::toUInt32(arg(args, 0));
  // Zero is a readable number but not accepted as a game.
  if (!gameID || *gameID == 0) return reply.reject("error_params");
  if (auto held = hooks_.gameJSON ? hooks_.gameJSON(*gameID) : std::nullopt) return reply.resolve(*held);
  if (!hooks_.requestGame) return reply.reject("error_game");
  answerWith(hooks_.requestGame(*gameID), lifetime_, reply, "error_game", "error_game");
}

}  // namespace tolvan
