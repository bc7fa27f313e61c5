#pragma once
// The in-app browser screen: a page through a KWWebViewProvider under the
// app's themed bar, with the loading animation, the error view with its
// refresh, pull to refresh (from the address's "pulltorefresh" query key or
// turned on by the page), the author-only toggle, back and close. It is the
// usual host of the script bridge. A commentable page asks for the comment
// entry bar under it ("show_comments", "hide_comments"); a tap outside the
// bar while its input is open keeps the draft and closes the input.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "comments/compose/KWCommentEntryBar.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "rx/Disposable.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWNoNetworkView.h"
#include "web/KWWebViewProvider.h"
#include "web/bridge/KWJSBridgeViewController.h"

namespace tolvan {

class KWThemedNavigationBar;
class KWWebLoadingView;

class KWWebViewController : public KWViewController,
                            public KWJSBridgeViewController,
                            public KWClosableViewControllerDelegate,
                            public KWWebViewProviderDelegate,
                            public KWNoNetworkViewDelegate,
                            public KWCommentEntryBarDelegate,
                            public platform::ui::GestureRecognizerDelegate {
 public:
  struct Options {
    bool preferUIWebView = false;
    bool hideNavigationBar = false;
    bool useURLAsFallbackTitle = true;
    // Every orientation, not portrait alone.
    bool allowBothOrientations = true;
  };
  static constexpr const char* kPullToRefreshQueryKey = "pulltorefresh";
  // The page's view (accessibility identifier).
  static constexpr const char* kPageID = "KWWebViewController.page";

  // The provider's ways into the app (new windows, deep links, load times)
  // are the context's port KWWebViewProviderLinks; the bridge, the
  // sign-on key and the sites registry come from the context's hub.
  KWWebViewController(KWScreenContext context, Options options);
  explicit KWWebViewController(KWScreenContext context)
      : KWWebViewController(std::move(context), Options{}) {}
  ~KWWebViewController() override;
  std::string className() const override { return "KWWebViewController"; }

  // Stores the address and starts loading it; without `addedSessionKey` the
  // sites registry adds the session key first where its site asks for one.
  void setLoadURL(const std::string& url, bool addedSessionKey);
  const std::string& loadURL() const { return loadURL_; }
  void sendRequest();
  void setTitle(std::string title) override;
  void setUseURLAsFallbackTitle(bool v) { options_.useURLAsFallbackTitle = v; }
  // The address as a title: without its query, fragment and user part, which
  // may carry the session key or other secrets a title must not show.
  static std::string fallbackTitleForURL(const std::string& url);

  const std::shared_ptr<KWWebViewProvider>& provider();
  unsigned state() const { return state_; }
  unsigned pullToRefreshState() const { return pullToRefreshState_; }
  bool authorOnlyOn() const { return authorOnlyOn_; }
  bool showsAuthorOnly() const { return showAuthorOnly_; }
  const std::shared_ptr<KWThemedNavigationBar>& navBar() const { return navBar_; }
  const std::shared_ptr<KWNoNetworkView>& errorView() const { return errorView_; }
  const std::shared_ptr<KWWebLoadingView>& loadingView() const { return loadingView_; }
  // The comment object the entry bar is shown for; none while it is hidden.
  const std::optional<std::string>& commentObjectID() const { return commentObjectID_; }
  const std::shared_ptr<KWCommentEntryBar>& commentsBar() const { return commentsBar_; }
  const std::shared_ptr<platform::ui::View>& bottomContainer() const { return bottomContainer_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewWillDisappear(bool animated) override;
  bool showNavigationBar() const override { return false; }
  // Every orientation while allowBothOrientations, else portrait; leaving
  // the screen turns the device back to portrait, so a page read on its
  // side does not leave the screens under it turned.
  uint32_t supportedInterfaceOrientations() const override;
  void configureTheme() override;

  // --- Bridge host -----------------------------------------------------------------------
  uint32_t jsBridgeOperations() const override;
  platform::ui::ViewController* jsBridgeViewController() override { return this; }
  platform::ui::ScrollView* scrollViewForScreenshot() override;
  void setWebViewNavigationStateWithTitle(const std::optional<std::string>& title, bool isHome) override;
  void showCommentsEntryBarWithThreadID(const std::optional<std::string>& threadID,
                                        const std::optional<platform::URL>& shareURL,
                                        std::optional<uint64_t> forumID) override;
  void showCommentsEntryBarAndListWithThreadID(const std::optional<std::string>& threadID,
                                               const std::optional<platform::URL>& shareURL,
                                               std::optional<uint64_t> forumID) override;
  void hideCommentsEntryBar() override;
  void showAuthorOnlyButton(bool show, std::optional<double> webState) override;
  std::shared_ptr<KWJSBridgeWebViewProvider> jsBridgeWebViewProvider() override { return provider(); }
  bool enablePullToRefreshForBridge() const override { return pullToRefreshState_ == 1; }
  void setEnablePullToRefreshForBridge(bool enable) override;
  void closableVCDidTapClose(platform::ui::ViewController* viewController) override;

  // --- Actions ---------------------------------------------------------------------------
  void didTapBack();
  void didTapAuthorOnly();
  void networkViewDidTapDone(KWNoNetworkView& view) override;
  // A tap outside the open comment input: the draft is kept, the input closes.
  void tappedToDismiss();

  // --- Comment entry bar -----------------------------------------------------------------
  std::shared_ptr<platform::ui::View> commentEntryBarNeedsPresentorView(KWCommentEntryBar& bar) override;
  void commentEntryBarRequireFrameChange(KWCommentEntryBar& bar) override;
  void commentEntryBarShowSuccessHudWithText(KWCommentEntryBar& bar, const std::string& text) override;
  void commentEntryBarRequireShowLoading(KWCommentEntryBar& bar) override;
  void commentEntryBarRequireHideLoading(KWCommentEntryBar& bar) override;
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;
  bool shouldBeRequiredToFailBy(platform::ui::GestureRecognizer& recognizer,
                                platform::ui::GestureRecognizer& other) override;

  // A page of the App Store's web host ("appStore" of the host table) has
  // handed the user to the store as the app goes inactive: the screen goes
  // with it, without animation, so the user comes back to the screen below.
  // (The platform application's notification, heard from viewDidLoad on.)
  void applicationWillResignActive();

  // --- Provider events -------------------------------------------------------------------
  void providerDidBeginNavigation(KWWebViewProvider& provider) override;
  void providerDidEndNavigation(KWWebViewProvider& provider) override;
  void providerDidFailNavigation(KWWebViewProvider& provider, const platform::Error& error) override;
  void providerWebViewDidTerminate(KWWebViewProvider& provider) override;
  void providerDidChangeTitle(KWWebViewProvider& provider) override;

 protected:
  // 0: the page is shown, 1: the error view.
  virtual void setState(unsigned state);

 private:
  void refreshNavBar();
  void setUpPullToRefreshFromURL();
  // The sites registry's web view options of the page: bounces and background.
  void applyRegistryOpts(const std::string& url);
  void addPullToRefresh(std::function<void()> trigger);
  void removePullToRefresh();
  void stopLoadingView();
  void layOutNow();

  KWScreenContext context_;
  Options options_;
  std::string loadURL_;
  // The address of the last failed load, which the error view's refresh tries again.
  std::string failedURL_;
  std::shared_ptr<KWWebViewProvider> provider_;
  std::shared_ptr<KWThemedNavigationBar> navBar_;
  std::shared_ptr<KWWebLoadingView> loadingView_;
  std::shared_ptr<KWNoNetworkView> errorView_;
  std::shared_ptr<platform::ui::View> bottomContainer_;
  std::shared_ptr<KWCommentEntryBar> commentsBar_;
  std::optional<std::string> commentObjectID_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tapToDismiss_;
  bool tapAttached_ = false;
  unsigned state_ = 0;
  unsigned pullToRefreshState_ = 0;
  bool authorOnlyOn_ = false;
  bool showAuthorOnly_ = false;
  // The page named the screen through the bridge since its navigation began.
  bool bridgeTitle_ = false;
  bool navigationEnded_ = false;
  rx::Subscription readyStateWatch_;
  rx::Subscription sessionKeyStep_;
  platform::Subscription resignActiveObserver_;
};

}  // namespace tolvan
