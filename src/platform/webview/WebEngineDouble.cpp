/*
 * Plays a web engine without a page: the app's calls are recorded in public members, and the
 * test's calls change the state and tell the delegate. A load stays open from loadURL or
 * loadDocument until finishLoad, failLoad, terminate or stopLoading; url() takes a new address
 * only at commitLoad. State is updated before the delegate is told, so a callback that asks the
 * engine sees the new values.
 */
#include "platform/webview/WebEngineDouble.h"

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace platform::webview {

WebEngineDouble::~WebEngineDouble() {
  // Moved out first, so a callback that reaches `waiting` cannot upset the loop.
  auto pending = std::move(waiting);
  for (auto& evaluation : pending)
    if (evaluation.done) evaluation.done(std::nullopt, Error(kURLErrorDomain, kURLErrorCancelled));
}

void WebEngineDouble::addUserScript(const std::string& source, bool mainFrameOnly) {
  userScripts.push_back({source, mainFrameOnly});
}

void WebEngineDouble::setCookie(const WebCookie& cookie, std::function<void(bool)> done) {
  cookies.push_back(cookie);
  if (done) done(true);
}

void WebEngineDouble::clearCookies(std::function<void()> done) {
  ++cookieClears;
  cookies.clear();
  if (done) done();
}

void WebEngineDouble::loadURL(const std::string& url) {
  loads.push_back(url);
  loading_ = true;
  if (auto d = delegate()) d->didStartNavigation();
}

void WebEngineDouble::loadDocument(const std::string& body, const std::string& mimeType, const std::string&,
                                   const std::string& baseURL) {
  documents.push_back({body, mimeType, baseURL});
  loading_ = true;
  if (auto d = delegate()) d->didStartNavigation();
}

void WebEngineDouble::goBack() {
  ++backs;
  // The first address stays, and no delegate event is sent.
  if (history_.size() > 1) history_.pop_back();
}

void WebEngineDouble::evaluateScript(const std::string& script, EvaluationCallback done) {
  evaluated.push_back(script);
  // With an answerer the callback runs before this returns; evaluations already waiting are left
  // for answerEvaluation or failEvaluation.
  if (answerer) {
    auto result = answerer(script);
    if (done) done(std::move(result), std::nullopt);
    return;
  }
  waiting.push_back({script, std::move(done)});
}

void WebEngineDouble::setViewportSize(int width, int height) {
  // An empty size keeps the former picture, so picture() stays null until the first real size.
  if (width <= 0 || height <= 0) return;
  picture_ =
      ui::Image::solid(ui::Color::whiteColor(), {static_cast<double>(width), static_cast<double>(height)});
}

void WebEngineDouble::postScriptMessage(const std::string& channel, const std::string& bodyJSON) {
  if (auto d = delegate()) d->didReceiveScriptMessage({channel, bodyJSON, url()});
}

NavigationPolicy WebEngineDouble::askPolicy(const NavigationAction& action) {
  auto d = delegate();
  return d ? d->decidePolicyForNavigation(action) : NavigationPolicy::Allow;
}

void WebEngineDouble::commitLoad(const std::string& url) {
  // Committing the current address again adds nothing: A, A leaves one entry and canGoBack()
  // false, while A, B, A makes three.
  if (history_.empty() || history_.back() != url) history_.push_back(url);
  if (auto d = delegate()) d->didCommitNavigation();
}

void WebEngineDouble::finishLoad(const std::string& url, const std::string& title) {
  commitLoad(url);
  loading_ = false;
  if (!title.empty()) title_ = title;
  if (auto d = delegate()) d->didFinishNavigation();
}

void WebEngineDouble::failLoad(const Error& error) {
  loading_ = false;
  if (auto d = delegate()) d->didFailNavigation(error);
}

void WebEngineDouble::terminate() {
  loading_ = false;
  if (auto d = delegate()) d->webContentProcessDidTerminate();
}

void WebEngineDouble::setTitle(const std::string& title) {
  title_ = title;
  if (auto d = delegate()) d->didChangeTitle();
}

bool WebEngineDouble::answerEvaluation(const std::string& resultJSON) {
  if (waiting.empty()) return false;
  auto evaluation = std::move(waiting.front());
  // Taken off the queue before its callback runs, so a callback may evaluate again; the new script
  // waits at the back.
  waiting.pop_front();
  if (evaluation.done) evaluation.done(resultJSON, std::nullopt);
  return true;
}

bool WebEngineDouble::failEvaluation(const Error& error) {
  if (waiting.empty()) return false;
  auto evaluation = std::move(waiting.front());
  waiting.pop_front();
  if (evaluation.done) evaluation.done(std::nullopt, error);
  return true;
}

std::shared_ptr<WebEngine> WebEngineDoubleFactory::makeEngine() {
  auto engine = std::make_shared<WebEngineDouble>();
  // Runs before the engine is listed, so last() called from here still gives the previous one.
  if (configure) configure(*engine);
  engines.push_back(engine);
  return engine;
}

}  // namespace platform::webview
