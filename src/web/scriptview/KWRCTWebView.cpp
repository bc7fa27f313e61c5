/*
 * Shows a web page for a script and reloads it across theme changes and web process ends. make()
 * builds the view and runs start(); the first provider comes when the token step ends, or with an
 * earlier theme change. Until then requestLoad() remembers just the newest address and
 * callHandler() queues its calls. setLoadURL() and setAssistURL() add session parameters
 * asynchronously and end in requestLoad(). The provider's navigation callbacks then drive the
 * indicator, title, pull to refresh and script events. Callbacks that may run late hold weak
 * references and do nothing once the view is gone.
 */
#include "web/scriptview/KWRCTWebView.h"

#include <nlohmann/json.hpp>

#include "config/KWSitesManager.h"
#include "games/KWGameAssistManager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/webview/WebContentView.h"
#include "platform/webview/WebEngine.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPullToRefresh.h"
#include "ui/views/KWWebLoadingView.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"
#include "util/KWRemoteLog.h"
#include "web/KWWebSessionTokens.h"
#include "web/KWWebViewProviderLinks.h"

namespace tolvan {

using nlohmann::json;
using platform::ui::Rect;

namespace {

// Only the key's presence counts, not its value: "?pulltorefresh=0" matches "pulltorefresh" as
// well. The comparison is case sensitive, and an address that cannot be parsed has no keys.
bool queryHasKey(const std::string& url, const std::string& key) {
  auto parsed = platform::URL::parse(url);
  if (!parsed) return false;
  for (const auto& item : parsed->queryItems())
    if (item.name == key) return true;
  return false;
}

}  // namespace

std::shared_ptr<KWRCTWebView> KWRCTWebView::make(KWScreenContext context) {
  auto view = std::make_shared<KWRCTWebView>(std::move(context));
  // start() hands out weak references to this view, which need a shared_ptr that already owns it,
  // so this cannot move into the constructor.
  view->start();
  return view;
}

KWRCTWebView::KWRCTWebView(KWScreenContext context) : context_(std::move(context)) {}

KWRCTWebView::~KWRCTWebView() {
  // provider() and jsBridgeWebViewProvider() hand out shared pointers, so the provider may outlive
  // this view and has to be told to stop.
  if (provider_) provider_->stopTracking();
}

std::string KWRCTWebView::description() const {
  return "<" + className() + "> [currentURL:" + currentURL() + "]";
}

std::string KWRCTWebView::loggableURL(const std::string& url) {
  // Cuts at whichever of the two marks comes first: "page/one?key=1#top" and "page/one#top?x" both
  // give "page/one".
  const auto cut = url.find_first_of("?#");
  return cut == std::string::npos ? url : url.substr(0, cut);
}

// A release build without the port (logged by the ports) loads without tokens.
rx::Signal<std::string> KWRCTWebView::ssoToken() const {
  auto tokens = context_.port<KWWebSessionTokens>();
  // A missing port becomes a failed signal, so callers need no separate check: start() goes on
  // without a token and setAssistURL() reports a loading error.
  return tokens ? tokens->ssoToken() : rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
}

// The token known right now, without waiting. A provider is built with this value rather than with
// the one the signal delivered.
std::optional<std::string> KWRCTWebView::currentSSOToken() const {
  auto tokens = context_.port<KWWebSessionTokens>();
  return tokens ? tokens->currentSSOToken() : std::nullopt;
}

rx::Signal<std::string> KWRCTWebView::sessionKey() const {
  auto tokens = context_.port<KWWebSessionTokens>();
  return tokens ? tokens->sessionKey() : rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
}

void KWRCTWebView::start() {
  loadingView_ = KWWebLoadingView::create(Rect{{0, 0}, KWWebLoadingView::desiredSize()});
  addSubview(loadingView_);
  startLoadingIndicator();
  auto weak = platform::weakSelf(this);
  tapToDismiss_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  tapToDismiss_->addAction([weak](platform::ui::GestureRecognizer& g) {
    auto self = weak.lock();
    if (self && g.state() == platform::ui::GestureRecognizer::Recognized) self->tappedToDismiss();
  });
  tapToDismiss_->setDelegate(platform::weakSelf(this));
  // The tap only watches: touches still reach the views under it, so the bar and the page go on
  // receiving theirs.
  tapToDismiss_->setCancelsTouchesInView(false);
  auto setUp = [weak] {
    auto self = weak.lock();
    // One request can call this twice, with a value and then with completion. The provider check
    // lets only the first call build, and it also keeps a provider that a theme change has made in
    // the meantime.
    if (!self || self->provider_) return;
    self->stopLoadingIndicator();
    self->setUpProvider(self->currentSSOToken());
  };
  // A failed token request counts as no token: the page loads without the
  // sign-on cookie.
  tokenStep_ =
      ssoToken().take(1).subscribe([setUp](const std::string&) { setUp(); },
                                   [setUp](const platform::Error&) { setUp(); }, [setUp] { setUp(); });
  if (auto themes = kwThemesOf(context_)) {
    themeWatch_ = themes->didUpdateTheme().subscribeNext([weak](const rx::Unit&) {
      // The token is read again here, so the new provider gets the one held at the time of the
      // theme change and not the one from the start.
      if (auto self = weak.lock()) self->setUpProvider(self->currentSSOToken());
    });
  }
}

// Replaces the provider: the old one is detached first, then the new one is built, given its
// delegate, put on screen, and handed the remembered address and the queued calls. The delegate
// must be set before loadRequest() so that the first navigation's events reach this view.
void KWRCTWebView::setUpProvider(const std::optional<std::string>& token) {
  if (provider_) {
    provider_->view()->removeFromSuperview();
    provider_->stopTracking();
  }
  auto hub = context_.lockHub();
  auto engines = context_.port<platform::webview::WebEngineFactory>();
  if (!engines) return;
  KWWebViewProviderParts parts{.links = context_.port<KWWebViewProviderLinks>()};
  // The page sees the app and its theme in the user agent (a new theme makes a new provider).
  auto self = platform::sharedSelf(this);
  provider_ = KWWebViewProvider::makeOnHub(
      hub.get(), engines->makeEngine(), std::weak_ptr<KWJSBridgeViewController>(self),
      std::weak_ptr<KWClosableViewControllerDelegate>(self), token, std::move(parts));
  provider_->setDelegate(std::weak_ptr<KWWebViewProviderDelegate>(self));
  // Above the comments bar and the loading view.
  addSubview(provider_->view());
  // addSubview() has just put the web view on top, which would cover the indicator.
  bringSubviewToFront(loadingView_.get());
  setNeedsLayout();
  // Only the latest address: the ones before it were replaced by it.
  if (!lastRequestedURL_.empty()) provider_->loadRequest(lastRequestedURL_);
  // The queue is emptied before the calls are replayed, so the provider made for a later theme
  // change does not run them again. clear() gives the moved-from vector a definite state.
  auto calls = std::move(pendingCalls_);
  pendingCalls_.clear();
  for (auto& call : calls) provider_->callHandler(call.handler, *call.data, std::move(call.reply));
}

// The address is kept even when there is a provider, because the next theme change needs it. With
// none yet, asking for A and then B loads just B once setUpProvider() runs.
void KWRCTWebView::requestLoad(const std::string& url) {
  lastRequestedURL_ = url;
  if (provider_) provider_->loadRequest(url);
}

void KWRCTWebView::sendRequestWithURL(const std::string& url) {
  if (!url.empty()) requestLoad(url);
}

void KWRCTWebView::callHandler(const std::string& handler, const json& data,
                               std::function<void(const json&)> reply) {
  if (provider_) return provider_->callHandler(handler, data, std::move(reply));
  // The data is copied because the caller's reference need not last until the provider exists.
  pendingCalls_.push_back({handler, std::make_shared<const json>(data), std::move(reply)});
}

// Remembers the script's own address, without a session key, so that a later reload can ask for a
// fresh key. The loaded address may differ from loadURL().
void KWRCTWebView::setLoadURL(const std::string& url) {
  if (url.empty()) return;
  if (provider_) provider_->scrollView()->setBounces(true);
  loadURL_ = url;
  startLoadingIndicator();
  auto hub = context_.lockHub();
  auto sites = hub ? hub->manager<KWSitesManager>() : nullptr;
  auto parsed = platform::URL::parse(url);
  // Without the sites manager or a parsable address no key can be added, so the text is loaded
  // exactly as given.
  if (!sites || !parsed) return requestLoad(url);
  auto weak = platform::weakSelf(this);
  // setAssistURL() keeps its step in the same member, so the view holds one session step for both
  // kinds of address.
  sessionStep_ = sites->addSessionKeyIfNeededToURL(*parsed).take(1).subscribe(
      [weak](const platform::URL& withKey) {
        if (auto self = weak.lock()) self->requestLoad(withKey.absoluteString());
      },
      [weak, url](const platform::Error&) {
        // A failed key step still loads the page, just without the key. An assist page treats this
        // case differently.
        if (auto self = weak.lock()) self->requestLoad(url);
      });
}

// Loads an assistant page in up to two steps. The sites manager may add session parameters to the
// address; if it leaves the address as it was, the sign-on token and the session key are fetched
// before the assistant's full parameters are merged in.
void KWRCTWebView::setAssistURL(const std::string& url) {
  if (url.empty()) return;
  if (provider_) provider_->scrollView()->setBounces(false);
  assistURL_ = url;
  startLoadingIndicator();
  auto hub = context_.lockHub();
  auto sites = hub ? hub->manager<KWSitesManager>() : nullptr;
  auto parsed = platform::URL::parse(url);
  // Without the hub there are no managers to ask for parameters, so the address is loaded as it
  // is.
  if (!hub || !parsed) return requestLoad(url);
  auto weak = platform::weakSelf(this);
  auto withParams = [weak, original = *parsed](const platform::URL& address) {
    auto self = weak.lock();
    if (!self) return;
    auto h = self->context_.lockHub();
    auto assist = h ? h->manager<KWGameAssistManager>() : nullptr;
    // A changed address is the sign that the sites manager has added its parameters. An unchanged
    // one falls through to the token and key requests below.
    if (!(address == original)) {
      // The site's own session parameters are in: only "hb" and "lang".
      const json params = assist ? assist->queryParamsForGameDetailIgnoringSessionKey() : json::object();
      return self->requestLoad(KWGameAssistManager::mergedURL(address, params).absoluteString());
    }
    // The page needs the sign-on token and the web session key first.
    auto answered = std::make_shared<bool>(false);
    self->sessionStep_ =
        self->ssoToken()
            .take(1)
            .flattenMap([weak](const std::string&) -> rx::Signal<std::string> {
              // The token's value is not used here; flattenMap only makes sure that the key is
              // requested after the token has arrived.
              auto me = weak.lock();
              if (!me) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
              return me->sessionKey().take(1);
            })
            .take(1)
            .subscribe(
                [weak, address, answered](const std::string&) {
                  *answered = true;
                  auto me = weak.lock();
                  if (!me) return;
                  auto hh = me->context_.lockHub();
                  auto a = hh ? hh->manager<KWGameAssistManager>() : nullptr;
                  // The key's value is not passed on either: the assistant manager is asked for
                  // its parameters once the key step has answered. Without that manager an empty
                  // object is merged.
                  const json params = a ? a->queryParamsForGameDetail() : json::object();
                  me->requestLoad(KWGameAssistManager::mergedURL(address, params).absoluteString());
                },
                [weak, answered](const platform::Error& error) {
                  *answered = true;
                  if (auto me = weak.lock()) me->sendLoadingError(error);
                },
                [weak, answered] {
                  // Ended without a key: as good as a failure.
                  if (auto me = weak.lock(); me && !*answered)
                    me->sendLoadingError(KWErrorUtility::nilResultError());
                });
  };
  // Passing the unchanged address makes the comparison in withParams succeed, so this path always
  // goes through the token and key requests. The error callback below relies on the same effect.
  if (!sites) return withParams(*parsed);
  sessionStep_ = sites->addSessionKeyIfNeededToURL(*parsed).take(1).subscribe(
      [withParams](const platform::URL& address) { withParams(address); },
      [withParams, original = *parsed](const platform::Error&) { withParams(original); });
}

void KWRCTWebView::setTitle(const std::optional<std::string>& title) {
  // No title is stored and sent as an empty string, so the script always receives text.
  title_ = title.value_or("");
  send("onTitleChange", json{{"title", title_}});
}

// Accepts 3, 6 or 8 hex digits after an optional "#" or "0x". Anything else, such as "red" or the
// five digits of "#12345", ends in the theme's background colour.
void KWRCTWebView::setWebViewBgColor(const json& value) {
  if (!provider_) return;
  auto web = provider_->view();
  std::optional<platform::ui::Color> colour;
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    if (text.rfind("#", 0) == 0)
      text.erase(0, 1);
    else if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0)
      text.erase(0, 2);
    const bool hex = !text.empty() && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    // Each short digit is doubled: "f80" becomes "ff8800" and then takes the six-digit path.
    if (hex && text.size() == 3) text = {text[0], text[0], text[1], text[1], text[2], text[2]};
    if (hex && (text.size() == 6 || text.size() == 8)) {
      // The digit check above keeps stoul() from throwing on bad text, and eight digits at most
      // fit into 32 bits.
      const uint32_t bits = static_cast<uint32_t>(std::stoul(text, nullptr, 16));
      if (text.size() == 6)
        colour = platform::ui::Color::fromRGBHex(bits);
      else
        colour = platform::ui::Color{((bits >> 24) & 0xff) / 255.0, ((bits >> 16) & 0xff) / 255.0,
                                     ((bits >> 8) & 0xff) / 255.0, (bits & 0xff) / 255.0};
    }
  }
  web->setBackgroundColor(colour ? *colour : kwThemesOf(context_)->app()->common()->bgColor());
}

bool KWRCTWebView::isLoadingIndicatorRunning() const {
  return loadingView_ && loadingView_->isAnimating();
}

void KWRCTWebView::startLoadingIndicator() {
  if (loadingView_) loadingView_->startLoading();
}

void KWRCTWebView::stopLoadingIndicator() {
  if (loadingView_) loadingView_->stopLoading();
}

void KWRCTWebView::send(const std::string& event, const json& body) {
  // Events sent before the script has set a sender are dropped, not queued.
  if (sendEvent_) sendEvent_(event, body);
}

void KWRCTWebView::sendLoadingError(const platform::Error& error) {
  stopLoadingIndicator();
  const auto& info = error.userInfo();
  std::string desc;
  // The description is optional: if the user info is no object, or the entry is missing or not a
  // string, "desc" goes out empty while domain and code are still sent.
  if (info.is_object()) {
    auto it = info.find(platform::kLocalizedDescriptionKey);
    if (it != info.end() && it->is_string()) desc = it->get<std::string>();
  }
  send("onLoadingError", json{{"domain", error.domain()}, {"code", error.code()}, {"desc", desc}});
}

void KWRCTWebView::remoteLog(const std::string& format) {
  auto hub = context_.lockHub();
  // The address takes the place of "%@" in the format. It is cut first, so session parameters in
  // the query stay out of the log.
  if (auto log = hub ? hub->remoteLog() : nullptr) log->log(format, {loggableURL(currentURL())});
}

void KWRCTWebView::goBack() {
  if (provider_) provider_->goBack();
}

void KWRCTWebView::goForward() {
  if (provider_) provider_->goForward();
}

bool KWRCTWebView::canGoBack() const {
  return provider_ && provider_->canGoBack();
}

std::string KWRCTWebView::currentURL() const {
  return provider_ ? provider_->currentURL() : std::string();
}

// Places the page, the comments bar and the indicator. With a height of 800, a bar of 50 and a
// keyboard of 300, the page is 750 high with an inset of 300, and the bar starts at 450, directly
// above the keyboard.
void KWRCTWebView::layoutSubviews() {
  platform::ui::View::layoutSubviews();
  const auto size = bounds().size;
  double webHeight = size.height;
  // Room is reserved only while a thread is set. After hideCommentsEntryBar() the page takes the
  // full height, and with no keyboard the bar's top lands on the lower edge, out of sight.
  if (commentObjectID_ && commentsBar_)
    webHeight = std::max(0.0, size.height - commentsBar_->requiredHeight());
  if (provider_) {
    provider_->view()->setFrame({0, 0, size.width, webHeight});
    const double inset = commentObjectID_ && commentsBar_ ? commentsBar_->keyboardHeight() : 0;
    provider_->scrollView()->setContentInset({0, 0, inset, 0});
  }
  if (commentsBar_) {
    auto bar = commentsBar_->barView();
    bar->setFrame(
        {0, webHeight - commentsBar_->keyboardHeight(), size.width, commentsBar_->requiredHeight()});
  }
  // Only the first pass starts the timer, a single shot after 0.1 * 1000 = 100 milliseconds; later
  // layouts must not send the event again.
  if (isFirstLayoutPass_) {
    isFirstLayoutPass_ = false;
    auto weak = platform::weakSelf(this);
    afterAppear_ =
        platform::Timer::scheduled(std::chrono::milliseconds(static_cast<int>(kAfterAppearDelay * 1000)),
                                   false, [weak](platform::Timer&) {
                                     if (auto self = weak.lock())
                                       self->send("onAfterViewAppears", json::object());
                                   });
  }
  if (loadingView_) {
    const auto loading = KWWebLoadingView::desiredSize();
    loadingView_->setFrame({(size.width - loading.width) / 2, (size.height - loading.height) / 2,
                            loading.width, loading.height});
  }
}

// --- Bridge host ------------------------------------------------------------------------

uint32_t KWRCTWebView::jsBridgeOperations() const {
  uint32_t ops = KWJSBridgeHostScrollViewForScreenshot | KWJSBridgeHostSetNavigationState |
                 KWJSBridgeHostWebViewProvider | KWJSBridgeHostPullToRefresh;
  if (hubPort<KWRCTWebViewCommentsBarMaker>())
    ops |= KWJSBridgeHostShowCommentsEntryBar | KWJSBridgeHostHideCommentsEntryBar;
  return ops;
}

platform::ui::ScrollView* KWRCTWebView::scrollViewForScreenshot() {
  return provider_ ? provider_->scrollView() : nullptr;
}

void KWRCTWebView::setWebViewNavigationStateWithTitle(const std::optional<std::string>& title, bool isHome) {
  setTitle(title);
  // This "onLoadingFinish" carries a title and "isHome", while the one from
  // providerDidEndNavigation() has an empty body, so the script must cope with both.
  send("onLoadingFinish", json{{"title", title.value_or("")}, {"isHome", isHome}});
}

void KWRCTWebView::showCommentsEntryBarWithThreadID(const std::optional<std::string>& threadID,
                                                    const std::optional<platform::URL>& shareURL,
                                                    std::optional<uint64_t> forumID) {
  auto maker = hubPort<KWRCTWebViewCommentsBarMaker>();
  // Without an object there is nothing to comment on: the bar stays as it was.
  if (!maker || !threadID || threadID->empty()) return;
  // The bar is made once and reused for later threads. It is added hidden, below the web view,
  // with the indicator kept on top.
  if (!commentsBar_) {
    commentsBar_ = maker->makeCommentsBar(*this);
    if (!commentsBar_) return;
    commentsBar_->barView()->setHidden(true);
    addSubview(commentsBar_->barView());
    if (provider_) bringSubviewToFront(provider_->view().get());
    bringSubviewToFront(loadingView_.get());
  }
  // layoutSubviews() reads this to reserve the bar's room, so it must be set before the layout
  // below.
  commentObjectID_ = threadID;
  commentsBar_->barView()->setHidden(false);
  commentsBar_->showForThread(*threadID, shareURL, forumID);
  // A page that asks again keeps the one recogniser.
  if (!tapAttached_) addGestureRecognizer(tapToDismiss_);
  tapAttached_ = true;
  auto weak = platform::weakSelf(this);
  setNeedsLayout();
  // Running the pending layout inside the animation block is what makes the new frames move
  // instead of jump.
  platform::ui::View::animate(kCommentsBarAnimation, [weak] {
    if (auto self = weak.lock()) self->layoutIfNeeded();
  });
}

void KWRCTWebView::hideCommentsEntryBar() {
  // Cleared first: the layout below then gives the page its full height, and the completion can
  // tell whether a new thread has been set since.
  commentObjectID_.reset();
  if (!commentsBar_) return;
  commentsBar_->hide();
  if (tapAttached_) removeGestureRecognizer(tapToDismiss_.get());
  tapAttached_ = false;
  auto weak = platform::weakSelf(this);
  setNeedsLayout();
  // The bar is hidden only in the completion, so it stays visible while it slides out.
  platform::ui::View::animate(
      kCommentsBarAnimation,
      [weak] {
        if (auto self = weak.lock()) self->layoutIfNeeded();
      },
      [weak](bool) {
        // Unless the page asked for the bar again meanwhile.
        auto self = weak.lock();
        if (self && !self->commentObjectID_ && self->commentsBar_)
          self->commentsBar_->barView()->setHidden(true);
      });
}

void KWRCTWebView::tappedToDismiss() {
  if (commentsBar_) commentsBar_->saveDraftAndDismissInput();
}

bool KWRCTWebView::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) {
  // Only the dismissing tap is restricted; other recognisers that ask this delegate may begin.
  if (&recognizer != tapToDismiss_.get()) return true;
  if (!commentsBar_ || !commentsBar_->isInputActive()) return false;
  // The bar is a subview of this view, so its frame and the tap's location share the same
  // coordinates. Taps on the bar itself are left to the bar.
  return !commentsBar_->barView()->frame().contains(recognizer.locationInView(this));
}

bool KWRCTWebView::shouldBeRequiredToFailBy(platform::ui::GestureRecognizer& recognizer,
                                            platform::ui::GestureRecognizer& other) {
  // While the input is open, the page's own gestures wait for the dismissing tap.
  return &recognizer == tapToDismiss_.get() && &other != &recognizer && commentsBar_ &&
         commentsBar_->isInputActive();
}

void KWRCTWebView::addPullToRefresh(std::function<void()> trigger) {
  if (!provider_) return;
  auto* scroll = provider_->scrollView();
  scroll->setBounces(true);
  // Lets a page shorter than the view be pulled too.
  scroll->setAlwaysBounceVertical(true);
  // The first control keeps its trigger.
  if (!kwHasPullToRefresh(*scroll)) kwAddPullToRefresh(*scroll, std::move(trigger));
}

void KWRCTWebView::removePullToRefresh() {
  if (!provider_) return;
  auto* scroll = provider_->scrollView();
  // Bouncing goes off together with the control. After a navigation applyBounceOption() runs later
  // and can turn it on again for a site that asks for it.
  scroll->setBounces(false);
  scroll->setAlwaysBounceVertical(false);
  if (kwHasPullToRefresh(*scroll)) kwRemovePullToRefresh(*scroll);
}

void KWRCTWebView::endPullToRefresh() {
  if (provider_ && kwHasPullToRefresh(*provider_->scrollView())) kwEndLoading(*provider_->scrollView());
}

// pullToRefreshState_ is 0 for off, 1 when the page turned it on and 2 when the address did. Any
// value but 0 keeps providerDidBeginNavigation() from showing the indicator.
void KWRCTWebView::setEnablePullToRefreshForBridge(bool enable) {
  if (!enable) {
    removePullToRefresh();
    pullToRefreshState_ = 0;
    return;
  }
  pullToRefreshState_ = 1;
  stopLoadingIndicator();
  auto weak = platform::weakSelf(this);
  addPullToRefresh([weak] {
    auto self = weak.lock();
    if (!self || !self->provider_) return;
    // Pulling does not reload here: the page's own handler is called, and its reply ends the
    // control. The end or failure of a navigation ends it too.
    self->provider_->callHandler(KWWebViewProvider::pullToRefreshHandler(), json::object(),
                                 [weak](const json&) {
                                   if (auto me = weak.lock()) me->endPullToRefresh();
                                 });
  });
}

void KWRCTWebView::setUpPullToRefreshFromURL() {
  if (queryHasKey(currentURL(), kPullToRefreshQueryKey)) {
    pullToRefreshState_ = 2;
    stopLoadingIndicator();
    auto weak = platform::weakSelf(this);
    addPullToRefresh([weak] {
      auto self = weak.lock();
      if (!self) return;
      const std::string current = self->currentURL();
      // The page shown now is reloaded first of all. Only without a current address does the
      // script's address go through its session steps again, the assist one before the plain one.
      if (!current.empty()) return self->requestLoad(current);
      if (!self->assistURL_.empty()) return self->setAssistURL(self->assistURL_);
      if (!self->loadURL_.empty()) self->setLoadURL(self->loadURL_);
    });
  } else if (pullToRefreshState_ == 2) {
    removePullToRefresh();
    pullToRefreshState_ = 0;
  }
}

void KWRCTWebView::applyBounceOption() {
  auto hub = context_.lockHub();
  auto sites = hub ? hub->manager<KWSitesManager>() : nullptr;
  auto parsed = platform::URL::parse(currentURL());
  if (!sites || !parsed || !provider_) return;
  // The option has three cases: on, off and not given. When it is not given, the current bounce
  // setting stays.
  if (auto opts = sites->webViewOptsForURL(*parsed); opts && opts->bounces)
    provider_->scrollView()->setBounces(*opts->bounces);
}

void KWRCTWebView::closableVCDidTapClose(platform::ui::ViewController*) {
  if (auto delegate = delegate_.lock()) delegate->reactWebViewNeedsToClose(*this);
}

// --- Provider events --------------------------------------------------------------------------

void KWRCTWebView::providerDidBeginNavigation(KWWebViewProvider& provider) {
  // With pull to refresh on, the centred indicator stays away.
  if (pullToRefreshState_ == 0) startLoadingIndicator();
  send("onLoadingStart", json::object());
  auto weak = platform::weakSelf(this);
  readyStateWatch_ = provider.readyState().subscribeNext([weak](const std::string& state) {
    auto self = weak.lock();
    // "interactive" means the document has been parsed while images and the like may still load,
    // so the indicator goes before the navigation ends.
    if (self && state == "interactive") self->stopLoadingIndicator();
  });
}

void KWRCTWebView::providerDidEndNavigation(KWWebViewProvider& provider) {
  readyStateWatch_ = {};
  stopLoadingIndicator();
  const std::string pageTitle = provider.title();
  // A page without a title keeps the previous one, and no title event is sent.
  if (!pageTitle.empty()) setTitle(pageTitle);
  remoteLog("[KWRCTWebView].providerDidEndNavigation: currentURL=%@");
  send("onLoadingFinish", json::object());
  // The order matters: a running control is ended before setUpPullToRefreshFromURL() may remove
  // it, and the site's bounce option comes last because adding or removing the control also sets
  // bouncing.
  endPullToRefresh();
  setUpPullToRefreshFromURL();
  applyBounceOption();
}

void KWRCTWebView::providerDidFailNavigation(KWWebViewProvider&, const platform::Error& error) {
  readyStateWatch_ = {};
  stopLoadingIndicator();
  endPullToRefresh();
  // The clean-up above comes before this check, so an ignored error leaves no indicator or control
  // running, though the script hears nothing of it.
  if (KWWebViewProvider::errorIsSafeToIgnore(error)) return;
  const auto language = kwLanguageOf(context_);
  hudShowErrorInView(*this, language->localizedPhrase("ky_error_web_page_failed_to_load"));
  setTitle(language->localizedPhrase("ky_title_webpage_not_available"));
  remoteLog("[KWRCTWebView].provider:didFailNavigationWithError: currentURL=%@");
  sendLoadingError(error);
}

void KWRCTWebView::providerWebViewDidTerminate(KWWebViewProvider&) {
  remoteLog("[KWRCTWebView].provider:webViewDidTerminate: currentURL=%@");
  // Reloading through the setters repeats the session steps instead of reusing an old key. If both
  // addresses are set, the plain one wins.
  if (!loadURL_.empty()) return setLoadURL(loadURL_);
  if (!assistURL_.empty()) setAssistURL(assistURL_);
}

}  // namespace tolvan
