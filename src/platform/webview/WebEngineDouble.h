#pragma once
// The scriptable engine of tests: records what the app asks (loads, user
// scripts, channels, evaluations, cookies, input) and lets the test play the
// page: post script messages, answer evaluations, and report navigation
// events. Nothing happens by itself; every evaluation waits for the test's
// answer (or for a default answerer), and completes with a cancellation
// error if the double goes away first.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/webview/WebEngine.h"

namespace platform::webview {

class WebEngineDouble : public WebEngine {
 public:
  struct Evaluation {
    std::string script;
    EvaluationCallback done;
  };
  struct UserScript {
    std::string source;
    bool mainFrameOnly = false;
  };

  ~WebEngineDouble() override;

  void setDelegate(std::weak_ptr<WebEngineDelegate> delegate) override { delegate_ = std::move(delegate); }
  void addUserScript(const std::string& source, bool mainFrameOnly) override;
  void addScriptMessageChannel(const std::string& name) override { channels.push_back(name); }
  void setApplicationNameForUserAgent(const std::string& name) override { applicationName = name; }
  void setCookie(const WebCookie& cookie, std::function<void(bool)> done) override;
  void clearCookies(std::function<void()> done) override;
  void loadURL(const std::string& url) override;
  void setStaticFileRules(const std::vector<StaticFileRule>& rules) override { staticFileRules = rules; }
  void loadDocument(const std::string& body, const std::string& mimeType, const std::string& textEncoding,
                    const std::string& baseURL) override;
  void reload() override { ++reloads; }
  void stopLoading() override { loading_ = false; }
  void goBack() override;
  void goForward() override {}
  bool canGoBack() const override { return history_.size() > 1; }
  bool canGoForward() const override { return false; }
  std::string url() const override { return history_.empty() ? std::string() : history_.back(); }
  std::string title() const override { return title_; }
  bool isLoading() const override { return loading_; }
  void evaluateScript(const std::string& script, EvaluationCallback done) override;
  void setViewportSize(int width, int height) override;
  std::shared_ptr<ui::Image> picture() const override { return picture_; }
  void tap(double x, double y) override { taps.push_back({x, y}); }
  void scrollBy(double dx, double dy) override { scrolls.push_back({dx, dy}); }

  // --- The test plays the page -------------------------------------------------------------
  // A posted message (as the page's main frame at its current address).
  void postScriptMessage(const std::string& channel, const std::string& bodyJSON);
  NavigationPolicy askPolicy(const NavigationAction& action);
  // The load started, committed and finished (the address joins the history).
  void finishLoad(const std::string& url, const std::string& title = {});
  void commitLoad(const std::string& url);
  void failLoad(const Error& error);
  void terminate();
  void setTitle(const std::string& title);
  // Answers the oldest waiting evaluation; false when none waits.
  bool answerEvaluation(const std::string& resultJSON);
  bool failEvaluation(const Error& error);
  // Answers every later evaluation at once with the answerer's result.
  std::function<std::string(const std::string& script)> answerer;

  std::vector<std::string> loads;
  struct Document {
    std::string body;
    std::string mimeType;
    std::string baseURL;
  };
  std::vector<Document> documents;
  std::vector<StaticFileRule> staticFileRules;  // the last set
  std::vector<UserScript> userScripts;
  std::vector<std::string> channels;
  std::string applicationName;
  std::vector<WebCookie> cookies;
  std::vector<std::string> evaluated;  // every script, answered or not
  std::deque<Evaluation> waiting;
  std::vector<std::pair<double, double>> taps;
  std::vector<std::pair<double, double>> scrolls;
  int reloads = 0;
  int backs = 0;
  int cookieClears = 0;

 private:
  std::shared_ptr<WebEngineDelegate> delegate() const { return delegate_.lock(); }

  std::weak_ptr<WebEngineDelegate> delegate_;
  std::vector<std::string> history_;
  std::string title_;
  bool loading_ = false;
  std::shared_ptr<ui::Image> picture_;
};

// Hands out doubles and keeps each (the latest first in `engines`).
class WebEngineDoubleFactory : public WebEngineFactory {
 public:
  std::shared_ptr<WebEngine> makeEngine() override;
  std::shared_ptr<WebEngineDouble> last() const { return engines.empty() ? nullptr : engines.back().lock(); }
  std::vector<std::weak_ptr<WebEngineDouble>> engines;
  // Run on every new double before it is handed out.
  std::function<void(WebEngineDouble&)> configure;
};

}  // namespace platform::webview
