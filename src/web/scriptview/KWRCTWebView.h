#pragma once
// The web page a script screen embeds ("KWWebView"): a page through a
// KWWebViewProvider with the loading indicator, the user's session
// parameters for the publisher's and the game assistant's pages, pull to
// refresh (from the address's "pulltorefresh" key or turned on by the page),
// a new provider on every theme change, and its direct events to the script
// ("onLoadingStart", "onLoadingFinish", "onLoadingError", "onTitleChange",
// "onAfterViewAppears").
//
// Loads go to the provider current at the time; a provider made after a
// theme change loads only the latest address asked for, and a handler call
// made before the first provider exists goes to that provider once. When the
// sign-on token or the session key an assistant page needs cannot be had,
// the indicator stops and "onLoadingError" tells the script.
//
// The sign-on token and the session key come from the context's port
// KWWebSessionTokens (a debug build stops without it).
//
// The comments bar under commentable pages ("show_comments",
// "hide_comments") is made through the port KWRCTWebViewCommentsBarMaker of
// the hub (ports/KWRCTWebViewCommentsBar.h: the comment entry bar, which the
// comments feature provides); without it the page hears that they are not
// offered. A tap outside the bar while its input is open keeps
// the draft and closes the input.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "ports/KWRCTWebViewCommentsBar.h"
#include "rx/Disposable.h"
#include "rx/Signal.h"
#include "web/KWWebViewProvider.h"
#include "web/bridge/KWJSBridgeViewController.h"

namespace tolvan {

class KWRCTWebView;
class KWWebLoadingView;

class KWRCTWebViewDelegate {
 public:
  virtual ~KWRCTWebViewDelegate() = default;
  virtual void reactWebViewNeedsToClose(KWRCTWebView& view) = 0;
};

class KWRCTWebView : public platform::ui::View,
                     public KWJSBridgeViewController,
                     public KWClosableViewControllerDelegate,
                     public KWWebViewProviderDelegate,
                     public platform::ui::GestureRecognizerDelegate {
 public:
  using EventSender = std::function<void(const std::string& event, const nlohmann::json& body)>;
  static constexpr const char* kPullToRefreshQueryKey = "pulltorefresh";
  static constexpr double kAfterAppearDelay = 0.1;
  static constexpr double kCommentsBarAnimation = 0.3;

  static std::shared_ptr<KWRCTWebView> make(KWScreenContext context);
  explicit KWRCTWebView(KWScreenContext context);
  ~KWRCTWebView() override;
  std::string className() const override { return "KWRCTWebView"; }
  std::string description() const;

  void setDelegate(std::weak_ptr<KWRCTWebViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setEventSender(EventSender sender) { sendEvent_ = std::move(sender); }

  // The script's addresses; empty ones change nothing.
  void setLoadURL(const std::string& url);
  void setAssistURL(const std::string& url);
  const std::string& loadURL() const { return loadURL_; }
  const std::string& assistURL() const { return assistURL_; }
  // A plain load in the current provider (the script's webViewLoadURLWithTag).
  void sendRequestWithURL(const std::string& url);
  void callHandler(const std::string& handler, const nlohmann::json& data,
                   std::function<void(const nlohmann::json&)> reply);
  void setTitle(const std::optional<std::string>& title);
  const std::string& title() const { return title_; }
  // The page's background: a hex colour, any other value the theme's.
  void setWebViewBgColor(const nlohmann::json& value);

  const std::shared_ptr<KWWebViewProvider>& provider() const { return provider_; }
  unsigned pullToRefreshState() const { return pullToRefreshState_; }
  bool isLoadingIndicatorRunning() const;
  const std::shared_ptr<KWWebLoadingView>& loadingView() const { return loadingView_; }
  void goBack();
  void goForward();
  bool canGoBack() const;
  std::string currentURL() const;

  void layoutSubviews() override;
  const std::shared_ptr<KWRCTWebViewCommentsBar>& commentsBar() const { return commentsBar_; }
  const std::optional<std::string>& commentObjectID() const { return commentObjectID_; }
  // A tap outside the open comment input.
  void tappedToDismiss();
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;
  bool shouldBeRequiredToFailBy(platform::ui::GestureRecognizer& recognizer,
                                platform::ui::GestureRecognizer& other) override;

  // --- Bridge host ----------------------------------------------------------------------
  uint32_t jsBridgeOperations() const override;
  platform::ui::ScrollView* scrollViewForScreenshot() override;
  void setWebViewNavigationStateWithTitle(const std::optional<std::string>& title, bool isHome) override;
  void showCommentsEntryBarWithThreadID(const std::optional<std::string>& threadID,
                                        const std::optional<platform::URL>& shareURL,
                                        std::optional<uint64_t> forumID) override;
  void hideCommentsEntryBar() override;
  std::shared_ptr<KWJSBridgeWebViewProvider> jsBridgeWebViewProvider() override { return provider_; }
  bool enablePullToRefreshForBridge() const override { return pullToRefreshState_ == 1; }
  void setEnablePullToRefreshForBridge(bool enable) override;
  void closableVCDidTapClose(platform::ui::ViewController* viewController) override;

  // --- Provider events ---------------------------------------------------------------------
  void providerDidBeginNavigation(KWWebViewProvider& provider) override;
  void providerDidEndNavigation(KWWebViewProvider& provider) override;
  void providerDidFailNavigation(KWWebViewProvider& provider, const platform::Error& error) override;
  void providerWebViewDidTerminate(KWWebViewProvider& provider) override;

  // The address for logs: no query, no fragment.
  static std::string loggableURL(const std::string& url);

 private:
  void start();
  // A port of the hub that may be missing (null then).
  template <class Port>
  std::shared_ptr<Port> hubPort() const {
    auto hub = context_.lockHub();
    return hub && hub->ports().has<Port>() ? hub->ports().get<Port>() : nullptr;
  }
  rx::Signal<std::string> ssoToken() const;
  std::optional<std::string> currentSSOToken() const;
  rx::Signal<std::string> sessionKey() const;
  void setUpProvider(const std::optional<std::string>& token);
  void requestLoad(const std::string& url);
  void startLoadingIndicator();
  void stopLoadingIndicator();
  void send(const std::string& event, const nlohmann::json& body);
  void sendLoadingError(const platform::Error& error);
  void remoteLog(const std::string& format);
  void setUpPullToRefreshFromURL();
  void addPullToRefresh(std::function<void()> trigger);
  void removePullToRefresh();
  void endPullToRefresh();
  void applyBounceOption();

  KWScreenContext context_;
  std::shared_ptr<KWWebViewProvider> provider_;
  std::string title_;
  std::string assistURL_;
  std::string loadURL_;
  // The address the current provider was last asked to load; a new provider loads it.
  std::string lastRequestedURL_;
  struct PendingCall {
    std::string handler;
    std::shared_ptr<const nlohmann::json> data;
    std::function<void(const nlohmann::json&)> reply;
  };
  std::vector<PendingCall> pendingCalls_;
  std::weak_ptr<KWRCTWebViewDelegate> delegate_;
  EventSender sendEvent_;
  std::shared_ptr<KWWebLoadingView> loadingView_;
  std::shared_ptr<KWRCTWebViewCommentsBar> commentsBar_;
  std::optional<std::string> commentObjectID_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tapToDismiss_;
  bool tapAttached_ = false;
  bool isFirstLayoutPass_ = true;
  unsigned pullToRefreshState_ = 0;
  std::shared_ptr<platform::Timer> afterAppear_;
  rx::Subscription tokenStep_;
  rx::Subscription themeWatch_;
  rx::Subscription sessionStep_;
  rx::Subscription readyStateWatch_;
};

}  // namespace tolvan
