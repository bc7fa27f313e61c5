/*
 * Answers script evaluations and cookie calls inside the call itself, while a load reports its
 * failure to the delegate on a later turn of the main loop.
 */
#include "platform/webview/UnavailableWebEngine.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/RunLoop.h"

namespace platform::webview {

void UnavailableWebEngine::setCookie(const WebCookie&, std::function<void(bool)> done) {
  if (done) done(false);
}

void UnavailableWebEngine::clearCookies(std::function<void()> done) {
  if (done) done();
}

void UnavailableWebEngine::loadURL(const std::string& url) {
  // The delegate is taken now, so replacing it before the dispatched block runs does not redirect
  // this failure. Held weakly, it may be gone by then, and the failure is dropped.
  auto weak = delegate_;
  dispatchMain([weak, url] {
    if (auto d = weak.lock())
      d->didFailNavigation(Error(kWebEngineErrorDomain, kWebEngineUnavailable,
                                 nlohmann::json{{kLocalizedDescriptionKey, "no web engine on this display"},
                                                {"NSErrorFailingURLKey", url}}));
  });
}

void UnavailableWebEngine::evaluateScript(const std::string&, EvaluationCallback done) {
  if (done) done(std::nullopt, Error(kWebEngineErrorDomain, kWebEngineUnavailable));
}

}  // namespace platform::webview
