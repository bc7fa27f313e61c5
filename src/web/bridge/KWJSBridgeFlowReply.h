#pragma once
// How a flow of several steps answers its page: exactly once. The flow's
// first value is turned into the reply text, a failure into its error
// reply, and an end without any value (a screen closed with nothing done, a
// session that went away) into "error_unknown", so no page waits forever.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Lifetime.h"
#include "rx/Signal.h"
#include "web/bridge/KWDiscoverJSBridgeParser.h"

namespace tolvan {

template <class T>
void kwJSBridgeAnswerFlow(const rx::Signal<T>& flow, const platform::Lifetime& lifetime,
                          std::function<void(const std::string&)> callback,
                          std::function<std::string(const T&)> reply,
                          std::function<std::string(const platform::Error&)> failure = {}) {
  auto answered = std::make_shared<bool>(false);
  auto answer = [answered, callback = std::move(callback)](const std::string& text) {
    if (*answered) return;
    *answered = true;
    callback(text);
  };
  flow.take(1).subscribe(
      lifetime, [answer, reply = std::move(reply)](const T& value) { answer(reply(value)); },
      [answer, failure = std::move(failure)](const platform::Error& error) {
        answer(failure ? failure(error) : KWDiscoverJSBridgeParser::errorResponseFromError(error));
      },
      [answer] { answer(KWDiscoverJSBridgeParser::errorResponseWithType(kKWJSBridgeErrorUnknown)); });
}

}  // namespace tolvan
