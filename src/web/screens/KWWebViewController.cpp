/*
 * Shows one web page in a screen and turns the page's events into what the screen shows. An
 * address enters through setLoadURL, may gain a session key, and goes through sendRequest to the
 * provider, which reports back through the provider callbacks near the end. Those drive the
 * loading view, the title, the pull to refresh and the switch between page and error view, while
 * the page's own script reaches the bridge methods in the middle. Views are made in viewDidLoad
 * and placed in viewWillLayoutSubviews, so a method that changes the bar or the comments asks for
 * a layout.
 */
#include "web/screens/KWWebViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <nlohmann/json.hpp>

#include "comments/KWCommentManager.h"
#include "config/KWSitesManager.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/UiNotifications.h"
#include "platform/webview/WebContentView.h"
#include "platform/webview/WebEngine.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWNavigationBarCustomButton.h"
#include "ui/views/KWPullToRefresh.h"
#include "ui/views/KWWebLoadingView.h"
#include "ui/views/ViewHud.h"
#include "util/KWLog.h"
#include "web/KWWebViewProviderLinks.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

// Compares whole keys, not text: in "a=1&hb" the keys are "a" and "hb", so "h" is not found. A key
// without "=" counts, and nothing is percent-decoded.
bool queryHasKey(const std::string& url, const std::string& key) {
  auto parsed = platform::URL::parse(url);
  if (!parsed) return false;
  const std::string query = parsed->query().value_or("");
  size_t start = 0;
  while (start <= query.size()) {
    // At the last pair find returns npos, which the minimum turns into the query's end; start then
    // steps past it and the loop stops.
    const size_t end = std::min(query.find('&', start), query.size());
    const std::string pair = query.substr(start, end - start);
    if (pair.substr(0, pair.find('=')) == key) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string KWWebViewController::fallbackTitleForURL(const std::string& url) {
  auto parsed = platform::URL::parse(url);
  if (!parsed) return url.substr(0, url.find_first_of("?#"));
  parsed->setUser(std::nullopt);
  parsed->setQuery(std::nullopt);
  parsed->setFragment(std::nullopt);
  return parsed->absoluteString();
}

KWWebViewController::KWWebViewController(KWScreenContext context, Options options)
    : context_(std::move(context)), options_(options) {}

KWWebViewController::~KWWebViewController() {
  if (provider_) provider_->stopTracking();
}

// Made on first use, because it needs shared pointers to this screen, which do not exist yet in
// the constructor. The screen owns the provider and the provider gets weak pointers back, so
// neither keeps the other alive.
const std::shared_ptr<KWWebViewProvider>& KWWebViewController::provider() {
  if (provider_) return provider_;
  auto hub = context_.lockHub();
  auto engines = context_.port<platform::webview::WebEngineFactory>();
  KWWebViewProviderParts parts{.links = context_.port<KWWebViewProviderLinks>()};
  // Stays empty without a hub or a login manager; the provider is then made without a key.
  std::optional<std::string> key;
  if (hub && hub->manager<KWLoginManager>()) key = hub->manager<KWLoginManager>()->currentSSOToken();
  auto self = platform::sharedSelf(this);
  provider_ = KWWebViewProvider::makeOnHub(
      hub.get(), engines->makeEngine(), std::weak_ptr<KWJSBridgeViewController>(self),
      std::weak_ptr<KWClosableViewControllerDelegate>(self), key, std::move(parts));
  provider_->setDelegate(std::weak_ptr<KWWebViewProviderDelegate>(self));
  return provider_;
}

// Loads at once when the address already has its key, when there is no sites manager, or when the
// address does not parse. Otherwise the load waits for the key step.
void KWWebViewController::setLoadURL(const std::string& url, bool addedSessionKey) {
  loadURL_ = url;
  if (addedSessionKey) return sendRequest();
  auto hub = context_.lockHub();
  auto sites = hub ? hub->manager<KWSitesManager>() : nullptr;
  auto parsed = platform::URL::parse(url);
  if (!sites || !parsed) return sendRequest();
  auto weak = platform::weakSelf(this);
  // A value only replaces the stored address; the request goes out at completion. An error sends
  // it too, with the address as it stands, so a failed key step does not leave the screen blank.
  sessionKeyStep_ = sites->addSessionKeyIfNeededToURL(*parsed).subscribe(
      [weak](const platform::URL& withKey) {
        if (auto self = weak.lock()) self->loadURL_ = withKey.absoluteString();
      },
      [weak](const platform::Error&) {
        if (auto self = weak.lock()) self->sendRequest();
      },
      [weak] {
        if (auto self = weak.lock()) self->sendRequest();
      });
}

void KWWebViewController::sendRequest() {
  if (loadURL_.empty()) return;
  // Before viewDidLoad there is no loading view; viewDidLoad makes up for it by asking the engine
  // whether it is loading.
  if (loadingView_) loadingView_->startLoading();
  provider()->loadRequest(loadURL_);
}

// Every title change on a loaded view rebuilds the bar, so a reference to the old bar or its
// buttons must not be kept across it.
void KWWebViewController::setTitle(std::string title) {
  KWViewController::setTitle(std::move(title));
  if (isViewLoaded()) refreshNavBar();
}

void KWWebViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  // Goes to the base directly, since the bar is built with this title further down.
  if (options_.useURLAsFallbackTitle && title().empty())
    KWViewController::setTitle(fallbackTitleForURL(loadURL_));
  auto self = platform::sharedSelf(this);
  tapToDismiss_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  tapToDismiss_->addTarget<KWWebViewController>(
      self, [](KWWebViewController& screen, platform::ui::GestureRecognizer& g) {
        if (g.state() == platform::ui::GestureRecognizer::Recognized) screen.tappedToDismiss();
      });
  tapToDismiss_->setDelegate(std::weak_ptr<platform::ui::GestureRecognizerDelegate>(self));
  // The touch still reaches the view under it when the tap is recognised.
  tapToDismiss_->setCancelsTouchesInView(false);
  auto web = provider()->view();
  web->setAccessibilityIdentifier(kPageID);
  view()->addSubview(web);
  bottomContainer_ = std::make_shared<platform::ui::View>();
  bottomContainer_->setHidden(true);
  view()->addSubview(bottomContainer_);
  errorView_ = KWNoNetworkView::create(Rect{});
  errorView_->setDelegate(platform::weakSelf(this));
  errorView_->setHidden(true);
  view()->addSubview(errorView_);
  loadingView_ = KWWebLoadingView::create(Rect{{0, 0}, KWWebLoadingView::desiredSize()});
  // Lies inside the page's view, so it hides with the page and its frame is in the page's
  // coordinates.
  web->addSubview(loadingView_);
  if (provider_->engine()->isLoading()) loadingView_->startLoading();
  if (!options_.hideNavigationBar) refreshNavBar();
  std::weak_ptr<KWWebViewController> weakScreen = self;
  resignActiveObserver_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kApplicationWillResignActiveNotification, nullptr,
      [weakScreen](const platform::Notification&) {
        if (auto screen = weakScreen.lock()) screen->applicationWillResignActive();
      });
  configureTheme();
  // Comes last: it is virtual, and it touches the provider's view and the error view made above.
  setState(0);
}

// Builds the bar anew from the title, the author-only flag and the way the screen is shown,
// instead of changing the old one. The author-only button takes the place of the close title on
// the right.
void KWWebViewController::refreshNavBar() {
  if (options_.hideNavigationBar || !isViewLoaded()) return;
  if (navBar_) navBar_->removeFromSuperview();
  navBar_ = KWThemedNavigationBar::create();
  view()->addSubview(navBar_);
  // The bar belongs to the screen and holds these callbacks; a strong capture would keep the
  // screen alive for good.
  auto weak = platform::weakSelf(this);
  if (showAuthorOnly_) {
    navBar_->addRightBarBorderedButton(kwPhraseOf(context_, "ky_author_only"), [weak] {
      if (auto self = weak.lock()) self->didTapAuthorOnly();
    });
  } else {
    navBar_->addRightBarTitle(kwPhraseOf(context_, "ky_drawer_close"), [weak] {
      if (auto self = weak.lock()) self->closableVCDidTapClose(self.get());
    });
  }
  // A modal screen is left by its close title and has nothing to go back to in a navigation.
  if (!isModal()) {
    navBar_->addBackButton([weak] {
      if (auto self = weak.lock()) self->didTapBack();
    });
  }
  navBar_->setTitle(title());
  view()->setNeedsLayout();
}

// Shares the height between bar, page and comment bar. With a top of 64, a comment bar of 50, no
// inset and a view of 667, the page runs from 64 to 617. A keyboard of 300 leaves the page as it
// is and lifts the container to 317, so the bar ends at 367, right on the keyboard.
void KWWebViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto size = view()->bounds().size;
  double top = 0;
  if (navBar_ && !options_.hideNavigationBar) {
    navBar_->setFrame({0, 0, size.width, KWThemedNavigationBar::requiredHeight()});
    top = KWThemedNavigationBar::requiredHeight();
  }
  // The bar's own height, and under it the home indicator's inset while no
  // keyboard lifts it.
  const double barH = commentsBar_ ? commentsBar_->requiredHeight() : 0;
  const double keyboardH = commentsBar_ ? commentsBar_->keyboardH() : 0;
  const double bottomH = barH + (keyboardH == 0 ? view()->safeAreaInsets().bottom : 0);
  // The object decides, not the bar: after hiding, the bar still exists and still has a height,
  // but the page must get that space back.
  const bool comments = commentObjectID_.has_value();
  const Rect webFrame{0, top, size.width, std::max(0.0, size.height - (comments ? bottomH : 0) - top)};
  provider_->view()->setFrame(webFrame);
  // The page keeps its height behind the keyboard, so the inset is what lets its end scroll into
  // view.
  provider_->scrollView()->setContentInset({0, 0, comments ? keyboardH : 0, 0});
  errorView_->setFrame(webFrame);
  bottomContainer_->setFrame({0, webFrame.maxY() - keyboardH, size.width, bottomH});
  if (commentsBar_) commentsBar_->setFrame({0, 0, size.width, barH});
  const auto loading = KWWebLoadingView::desiredSize();
  loadingView_->setFrame({(webFrame.size.width - loading.width) / 2,
                          (webFrame.size.height - loading.height) / 2, loading.width, loading.height});
}

void KWWebViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  if (provider_) provider_->dismissKeyboard();
  // A screen that allowed landscape would otherwise leave the device turned for the next one.
  platform::ui::Device::current().setOrientation(platform::ui::DeviceOrientationPortrait);
}

uint32_t KWWebViewController::supportedInterfaceOrientations() const {
  return options_.allowBothOrientations ? platform::ui::InterfaceOrientationMaskAll
                                        : platform::ui::InterfaceOrientationMaskPortrait;
}

void KWWebViewController::configureTheme() {
  KWViewController::configureTheme();
  // The theme may be configured before the view exists; viewDidLoad calls this again once it does.
  if (!isViewLoaded()) return;
  view()->setBackgroundColor(kwThemesOf(context_)->app()->common()->bgColor());
  if (commentsBar_) bottomContainer_->setBackgroundColor(commentsBar_->currentBackgroundColor());
}

// State 0 shows the page and 1 the error view in its place. Any other number is stored and changes
// no view.
void KWWebViewController::setState(unsigned state) {
  state_ = state;
  if (!isViewLoaded()) return;
  if (state == 0) {
    provider_->view()->setHidden(false);
    errorView_->setHidden(true);
  } else if (state == 1) {
    provider_->view()->setHidden(true);
    errorView_->setHidden(false);
  }
}

// Gives up the ready-state watch together with the indicator. The watch itself, the end of a
// navigation and a failure all end here, and the next navigation starts a new watch.
void KWWebViewController::stopLoadingView() {
  readyStateWatch_ = {};
  if (loadingView_) loadingView_->stopLoading();
}

// One bit for each bridge request this screen answers; keep the mask in step with the methods that
// answer them.
uint32_t KWWebViewController::jsBridgeOperations() const {
  return KWJSBridgeHostScrollViewForScreenshot | KWJSBridgeHostSetNavigationState |
         KWJSBridgeHostShowCommentsEntryBar | KWJSBridgeHostHideCommentsEntryBar |
         KWJSBridgeHostShowCommentsEntryBarAndList | KWJSBridgeHostShowAuthorOnlyButton |
         KWJSBridgeHostWebViewProvider | KWJSBridgeHostPullToRefresh;
}

platform::ui::ScrollView* KWWebViewController::scrollViewForScreenshot() {
  return provider()->scrollView();
}

// The flag keeps providerDidChangeTitle from replacing this name, until the next navigation clears
// it. A missing title empties the bar's.
void KWWebViewController::setWebViewNavigationStateWithTitle(const std::optional<std::string>& title, bool) {
  bridgeTitle_ = true;
  setTitle(title.value_or(""));
}

void KWWebViewController::showCommentsEntryBarWithThreadID(const std::optional<std::string>& threadID,
                                                           const std::optional<platform::URL>& shareURL,
                                                           std::optional<uint64_t> forumID) {
  // Without an object there is nothing to comment on: the bar stays as it was.
  if (!threadID || threadID->empty()) return;
  // The container and the dismissing tap are made in viewDidLoad, and a request may come before
  // it.
  loadViewIfNeeded();
  // Made when a page first asks for it: most pages have no comments.
  if (!commentsBar_) {
    commentsBar_ = KWCommentEntryBar::create(context_);
    commentsBar_->setDelegate(platform::weakSelf(this));
    bottomContainer_->addSubview(commentsBar_);
    bottomContainer_->setBackgroundColor(commentsBar_->currentBackgroundColor());
  }
  // Set once the bar exists and before the layout, which reads it. So wherever an object is set
  // there is also a bar.
  commentObjectID_ = threadID;
  commentsBar_->setPresentingView(provider()->view());
  commentsBar_->updateWithCommentObjectID(
      *threadID, forumID, 0, nullptr, shareURL ? std::optional(shareURL->absoluteString()) : std::nullopt, 0);
  bottomContainer_->setHidden(false);
  // A page that asks again keeps the one recogniser.
  if (!tapAttached_) view()->addGestureRecognizer(tapToDismiss_);
  tapAttached_ = true;
  layOutNow();
}

void KWWebViewController::showCommentsEntryBarAndListWithThreadID(
    const std::optional<std::string>& threadID, const std::optional<platform::URL>& shareURL,
    std::optional<uint64_t> forumID) {
  showCommentsEntryBarWithThreadID(threadID, shareURL, forumID);
  // Tests the stored object, not the argument: after a refused first request there is no bar to
  // open.
  if (commentObjectID_) commentsBar_->setState(1, true);
}

void KWWebViewController::hideCommentsEntryBar() {
  // Cleared first, so a layout asked for while the input closes already gives the page its full
  // height. The bar itself is kept for the next request.
  commentObjectID_.reset();
  if (!commentsBar_) return;
  // An open list or input belongs to the object that is gone.
  if (commentsBar_->state() == 1) commentsBar_->setState(0, false);
  commentsBar_->dismissActiveInput();
  bottomContainer_->setHidden(true);
  if (tapAttached_) view()->removeGestureRecognizer(tapToDismiss_.get());
  tapAttached_ = false;
  layOutNow();
}

// Lays out within the call instead of at the next pass, so the frames are right when the caller
// returns.
void KWWebViewController::layOutNow() {
  if (!isViewLoaded()) return;
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

void KWWebViewController::tappedToDismiss() {
  auto hub = context_.lockHub();
  if (!commentsBar_) return;
  // The draft is taken while the input is still open. Without a hub or a comment manager it is not
  // saved, but the input closes all the same.
  if (auto manager = hub ? hub->manager<KWCommentManager>() : nullptr)
    manager->saveCommentDraft(commentsBar_->currentDraft());
  commentsBar_->dismissActiveInput();
}

std::shared_ptr<platform::ui::View> KWWebViewController::commentEntryBarNeedsPresentorView(
    KWCommentEntryBar&) {
  return isViewLoaded() ? view()->shared_from_this() : nullptr;
}

void KWWebViewController::commentEntryBarRequireFrameChange(KWCommentEntryBar&) {
  layOutNow();
}

void KWWebViewController::commentEntryBarShowSuccessHudWithText(KWCommentEntryBar&, const std::string& text) {
  hudShowSuccessInView(*this, text);
}

void KWWebViewController::commentEntryBarRequireShowLoading(KWCommentEntryBar&) {
  hudShowLoadingInViewWithoutTimeout(*this);
}

void KWWebViewController::commentEntryBarRequireHideLoading(KWCommentEntryBar&) {
  hudHideInView(*this);
}

// The dismissing tap begins only while the input is open and only outside the bar, so taps on the
// bar's own box and buttons are left to it. Other recognisers are not held back.
bool KWWebViewController::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) {
  if (&recognizer != tapToDismiss_.get()) return true;
  if (!commentsBar_ || commentsBar_->inputState() != 1) return false;
  // The bar's frame is in its superview's coordinates, so the tap must be measured there too.
  return !commentsBar_->frame().contains(recognizer.locationInView(commentsBar_->superview()));
}

bool KWWebViewController::shouldBeRequiredToFailBy(platform::ui::GestureRecognizer& recognizer,
                                                   platform::ui::GestureRecognizer& other) {
  // While the input is open, the page's own gestures wait for the dismissing tap.
  return &recognizer == tapToDismiss_.get() && &other != &recognizer && commentsBar_ &&
         commentsBar_->inputState() == 1;
}

// A state of 1 switches the button on, 0 switches it off, and none keeps what the last tap or call
// left. When the button is hidden the state is ignored.
void KWWebViewController::showAuthorOnlyButton(bool show, std::optional<double> webState) {
  showAuthorOnly_ = show;
  if (show && webState) authorOnlyOn_ = *webState != 0;
  refreshNavBar();
  // Only after the refresh, which has just replaced the button.
  if (show && navBar_ && navBar_->hasRightBorderedBtn())
    navBar_->rightBorderedBtn()->enableHighlightInNormalState(authorOnlyOn_);
}

// The button changes at once and the page is told the new value, as {"author_only": true}; its
// answer is not waited for.
void KWWebViewController::didTapAuthorOnly() {
  authorOnlyOn_ = !authorOnlyOn_;
  if (navBar_ && navBar_->hasRightBorderedBtn())
    navBar_->rightBorderedBtn()->enableHighlightInNormalState(authorOnlyOn_);
  provider()->callHandler(KWWebViewProvider::authorOnlyHandler(),
                          nlohmann::json{{"author_only", authorOnlyOn_}}, [](const nlohmann::json&) {});
}

void KWWebViewController::addPullToRefresh(std::function<void()> trigger) {
  auto* scroll = provider()->scrollView();
  scroll->setAlwaysBounceVertical(true);
  scroll->setBounces(true);
  // Adding over an existing control would leave the old trigger in place, so the old one goes
  // first and the latest trigger counts.
  if (kwHasPullToRefresh(*scroll)) kwRemovePullToRefresh(*scroll);
  kwAddPullToRefresh(*scroll, std::move(trigger));
}

void KWWebViewController::removePullToRefresh() {
  auto* scroll = provider()->scrollView();
  if (kwHasPullToRefresh(*scroll)) kwRemovePullToRefresh(*scroll);
  scroll->setAlwaysBounceVertical(false);
}

// pullToRefreshState_ tells who asked for the control: 0 nobody, 1 the page through the bridge, 2
// the page's address. Here the page does the refreshing itself: a pull calls its handler, and the
// spinner ends when it answers.
void KWWebViewController::setEnablePullToRefreshForBridge(bool enable) {
  if (!enable) {
    removePullToRefresh();
    pullToRefreshState_ = 0;
    return;
  }
  pullToRefreshState_ = 1;
  if (isViewLoaded()) hudHideInView(*view());
  auto weak = platform::weakSelf(this);
  addPullToRefresh([weak] {
    auto self = weak.lock();
    if (!self) return;
    self->provider()->callHandler(KWWebViewProvider::pullToRefreshHandler(), nlohmann::json::object(),
                                  [weak](const nlohmann::json&) {
                                    if (auto me = weak.lock()) kwEndLoading(*me->provider()->scrollView());
                                  });
  });
}

// Runs after each finished navigation. An address with the key turns the control on, also over one
// the bridge set up; an address without it removes only a control that an address brought, so
// state 1 stays.
void KWWebViewController::setUpPullToRefreshFromURL() {
  const std::string current = provider()->currentURL();
  if (queryHasKey(current, kPullToRefreshQueryKey)) {
    pullToRefreshState_ = 2;
    if (isViewLoaded()) hudHideInView(*view());
    auto weak = platform::weakSelf(this);
    addPullToRefresh([weak] {
      auto self = weak.lock();
      if (!self) return;
      const std::string again = self->provider()->currentURL();
      // A plain load, so its spinner is ended by the navigation's end or failure, not here. The
      // screen's first address stands in while the provider has no current one.
      self->provider()->loadRequest(again.empty() ? self->loadURL_ : again);
    });
  } else if (pullToRefreshState_ == 2) {
    removePullToRefresh();
    pullToRefreshState_ = 0;
  }
}

// A modal screen is dismissed; a pushed one is popped. The bar's close title and the provider's
// close request both come here.
void KWWebViewController::closableVCDidTapClose(platform::ui::ViewController*) {
  if (isModal()) {
    dismissViewController(true, {});
  } else if (auto* nav = navigationController()) {
    nav->popViewController(true);
  }
}

// Steps back through the page's own history first and leaves the screen only when there is none.
void KWWebViewController::didTapBack() {
  if (provider()->canGoBack()) {
    // An open comment list belongs to the page being left, so it closes before the step back.
    if (commentObjectID_ && commentsBar_ && commentsBar_->state() == 1) commentsBar_->setState(0, true);
    return provider()->goBack();
  }
  if (auto* nav = navigationController()) nav->popViewController(true);
}

void KWWebViewController::networkViewDidTapDone(KWNoNetworkView&) {
  // The page comes back loading again: the failure's message goes with it.
  if (provider_) platform::ui::ProgressHUD::hideAllHUDsForView(*provider_->view(), false);
  setState(0);
  // The refresh tries the page that failed, not the one the screen began with.
  if (failedURL_.empty()) return sendRequest();
  if (loadingView_) loadingView_->startLoading();
  provider()->loadRequest(failedURL_);
}

// Leaves the screen when the app loses the foreground and the address it was given is a store
// page. With the store at "apps.tolvan.test", "eu.apps.tolvan.test" counts as well. The test uses
// the stored address, not the one the page may have moved to.
void KWWebViewController::applicationWillResignActive() {
  auto configuration = kwConfigurationOf(context_);
  auto store = configuration ? configuration->service(platform::Environment::Live, "appStore") : std::nullopt;
  const std::string storeHost = store ? store->host : "apps.tolvan.test";
  auto page = platform::URL::parse(loadURL_);
  std::string host = page ? page->host() : std::string();
  for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The store's host or one under it: a host that merely contains the name
  // ("apps.tolvan.test.example") is some other site.
  const bool storePage =
      !storeHost.empty() &&
      (host == storeHost || (host.size() > storeHost.size() && host.ends_with("." + storeHost)));
  if (!storePage) return;
  // Only while this screen is on top; otherwise the pop would take away the screen above it.
  if (auto* nav = navigationController(); nav && nav->topViewController() == this)
    nav->popViewController(false);
}

void KWWebViewController::providerDidChangeTitle(KWWebViewProvider& provider) {
  // The engine may learn the document's title after the load has ended: it
  // names the screen then, unless the page named it through the bridge.
  const std::string pageTitle = provider.title();
  // The state test keeps a late document title from replacing the one a failed load has set.
  if (navigationEnded_ && !bridgeTitle_ && state_ == 0 && !pageTitle.empty()) setTitle(pageTitle);
}

void KWWebViewController::providerDidBeginNavigation(KWWebViewProvider& provider) {
  bridgeTitle_ = false;
  navigationEnded_ = false;
  // No indicator for a frame inside the page, nor while pull to refresh is on, which has a spinner
  // of its own.
  if (pullToRefreshState_ == 0 && !provider.isLastURLRequestAnIFrame() && loadingView_)
    loadingView_->startLoading();
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWWebViewController"),
                       "providerDidBeginNavigation:", KWLogLevelInfo, "%@ loading URL",
                       std::string("KWWebViewController"));
  auto weak = platform::weakSelf(this);
  // The indicator goes as soon as the document can be used, at "interactive", without waiting for
  // its pictures. The watch is stored in the screen, hence the weak capture.
  readyStateWatch_ = provider.readyState().subscribeNext([weak](const std::string& state) {
    auto self = weak.lock();
    if (self && (state == "interactive" || state == "complete")) self->stopLoadingView();
  });
}

// The order matters: the site's options may switch bouncing off, and the pull to refresh set up
// after them switches it on again because a pull needs it. The running spinner ends before its
// control is replaced.
void KWWebViewController::providerDidEndNavigation(KWWebViewProvider& provider) {
  navigationEnded_ = true;
  stopLoadingView();
  const std::string pageTitle = provider.title();
  if (!pageTitle.empty()) {
    setTitle(pageTitle);
  } else if (options_.useURLAsFallbackTitle) {
    setTitle(fallbackTitleForURL(provider.currentURL()));
  }
  applyRegistryOpts(provider.currentURL());
  if (kwHasPullToRefresh(*provider.scrollView())) kwEndLoading(*provider.scrollView());
  setUpPullToRefreshFromURL();
}

// Both options are set on every navigation, so a choice made for one site does not stay for the
// next. Without a hub, a valid address or an entry for the site, the defaults apply.
void KWWebViewController::applyRegistryOpts(const std::string& url) {
  auto hub = context_.lockHub();
  auto sites = hub ? hub->manager<KWSitesManager>() : nullptr;
  auto parsed = platform::URL::parse(url);
  std::optional<KWSitesRegistryWebViewOpts> opts;
  if (sites && parsed) opts = sites->webViewOptsForURL(*parsed);
  // The site's own choice, else pages bounce; the site's background shows
  // until the page's first picture.
  auto* scroll = provider()->scrollView();
  scroll->setBounces(opts && opts->bounces ? *opts->bounces : true);
  if (opts && opts->scrollBgColor) {
    provider()->view()->setBackgroundColor(*opts->scrollBgColor);
  } else {
    provider()->view()->setBackgroundColor(kwThemesOf(context_)->app()->common()->bgColor());
  }
}

void KWWebViewController::providerDidFailNavigation(KWWebViewProvider& provider,
                                                    const platform::Error& error) {
  // An ignored error changes nothing: the page stays visible and the title stays.
  if (KWWebViewProvider::errorIsSafeToIgnore(error)) return;
  const auto& info = error.userInfo();
  auto failing = info.find("NSErrorFailingURLKey");
  // The error's own address is preferred, since the failed page may be one a link led to; without
  // it the last request is used. networkViewDidTapDone loads it again.
  failedURL_ =
      failing != info.end() && failing->is_string() ? failing->get<std::string>() : provider.lastURLRequest();
  stopLoadingView();
  if (kwHasPullToRefresh(*provider.scrollView())) kwEndLoading(*provider.scrollView());
  // On the page, not the screen: the HUD then lies under the navigation bar
  // (back stays in reach), and the failed state, which hides the page for
  // the error view in its place, hides it too, so the two messages are never
  // read one over the other.
  if (isViewLoaded())
    hudShowErrorInView(*provider.view(), kwPhraseOf(context_, "ky_error_web_page_failed_to_load"));
  setTitlePhrase("ky_title_webpage_not_available");
  setState(1);
}

void KWWebViewController::providerWebViewDidTerminate(KWWebViewProvider&) {
  // Loads the screen's stored address again, not the page the user had moved on to.
  sendRequest();
}

}  // namespace tolvan
