#pragma once
// The engine where none can run (no display, or the engine library would not
// load): every load fails at once with kWebEngineUnavailable, so pages show
// their error; evaluations and cookie writes answer with a failure.

#include <memory>
#include <string>

#include "platform/webview/WebEngine.h"

namespace platform::webview {

class UnavailableWebEngine : public WebEngine {
 public:
  void setDelegate(std::weak_ptr<WebEngineDelegate> delegate) override { delegate_ = std::move(delegate); }
  void addUserScript(const std::string&, bool) override {}
  void addScriptMessageChannel(const std::string&) override {}
  void setApplicationNameForUserAgent(const std::string&) override {}
  void setCookie(const WebCookie&, std::function<void(bool)> done) override;
  void clearCookies(std::function<void()> done) override;
  void loadURL(const std::string& url) override;
  void setStaticFileRules(const std::vector<StaticFileRule>&) override {}
  void loadDocument(const std::string&, const std::string&, const std::string&,
                    const std::string& baseURL) override {
    loadURL(baseURL);
  }
  void reload() override {}
  void stopLoading() override {}
  void goBack() override {}
  void goForward() override {}
  bool canGoBack() const override { return false; }
  bool canGoForward() const override { return false; }
  std::string url() const override { return {}; }
  std::string title() const override { return {}; }
  bool isLoading() const override { return false; }
  void evaluateScript(const std::string& script, EvaluationCallback done) override;
  void setViewportSize(int, int) override {}
  std::shared_ptr<ui::Image> picture() const override { return nullptr; }
  void tap(double, double) override {}
  void scrollBy(double, double) override {}

 private:
  std::weak_ptr<WebEngineDelegate> delegate_;
};

}  // namespace platform::webview
