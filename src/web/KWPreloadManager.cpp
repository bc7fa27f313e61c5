/*
 * Drives the background loads around one piece of state, currentURL_: while it is set a load is
 * under way and new addresses queue, and once it is empty the next may start. However a load ends,
 * the ending goes through finishedProcessingCurrentURLWithError, which records a success, empties
 * currentURL_ and turns to the queue. The hidden web view and the record map are made on first
 * use. Memory warnings arrive only after start() has run.
 */
#include "web/KWPreloadManager.h"

#include <algorithm>
#include <chrono>

#include "hub/KWClientStream.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/UiNotifications.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

platform::Duration seconds(double s) {
  return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s));
}

bool isWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

std::string timeText(platform::WallTime time) {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count());
}

}  // namespace

KWPreloadManager::KWPreloadManager(KWClientStream& stream, MakeProvider makeProvider)
    : KWManager(stream, "KWPreloadManager"), makeProvider_(std::move(makeProvider)) {}

void KWPreloadManager::start() {
  // The callback holds the manager weakly, so the subscription it keeps in memoryWarnings_ does
  // not keep it alive.
  memoryWarnings_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kApplicationDidReceiveMemoryWarningNotification, nullptr,
      [weak = platform::weakSelf(this)](const platform::Notification&) {
        if (auto me = weak.lock()) me->didReceiveMemoryWarning();
      });
}

KWPreloadManager::~KWPreloadManager() {
  if (settleTimer_) settleTimer_->invalidate();
}

KWPreloadRecords& KWPreloadManager::records() {
  // Read once, then kept in memory; with no file manager the map starts empty.
  if (!records_) {
    const auto& files = stream().managerFile();
    records_ =
        KWPreloadRecords::fromData(files ? files->loadFromCache(KWPreloadRecords::kFileName) : std::nullopt);
  }
  return *records_;
}

void KWPreloadManager::savePreloadRecords() {
  auto& map = records();
  map.dropOlderThan(seconds(kPreloadedSeconds), platform::clock().now());
  if (const auto& files = stream().managerFile())
    files->writeToCache(KWPreloadRecords::kFileName, map.data());
}

std::optional<platform::WallTime> KWPreloadManager::preloadTimeForURL(const std::string& url) {
  auto& map = records().preloadTimeByURL;
  auto it = map.find(url);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

void KWPreloadManager::clearRecords() {
  records().preloadTimeByURL.clear();
  savePreloadRecords();
}

void KWPreloadManager::preloadURLs(const std::vector<std::string>& urls) {
  for (const auto& url : urls) preloadURL(url);
}

bool KWPreloadManager::isSkipped(const std::string& url) {
  const auto src = KWLogSource::instance(className(), this);
  const auto now = platform::clock().now();
  if (auto time = preloadTimeForURL(url)) {
    // The distance is taken in either direction because the wall clock can be set back. A record
    // two hours ahead of now has an age of two hours and is loaded again; a negative age would
    // skip it until the clock caught up.
    const auto age = now > *time ? now - *time : *time - now;
    if (age < seconds(kPreloadedSeconds)) {
      KWLog::KWLogInfoSelf(src, "preloadURL:", KWLogLevelInfo, "url: %@ is already preloaded at %@", url,
                           timeText(*time));
      return true;
    }
  }
  if (lastHighMemoryAlert_) {
    // Two-way again, so a clock set back cannot stretch the pause: an alert that now lies five
    // minutes ahead pauses nothing.
    const auto since =
        now > *lastHighMemoryAlert_ ? now - *lastHighMemoryAlert_ : *lastHighMemoryAlert_ - now;
    if (since < seconds(kMemoryPauseSeconds)) {
      KWLog::KWLogInfoSelf(src, "preloadURL:", KWLogLevelError, "Not preloading url: %@ due to low memory",
                           url);
      return true;
    }
  }
  return false;
}

void KWPreloadManager::preloadURL(const std::string& url) {
  // Only pages of the web: a hidden view opens nothing else.
  if (url.empty() || !isWebAddress(url)) return;
  if (currentURL_) {
    if (*currentURL_ == url ||
        std::find(preloadQueue_.begin(), preloadQueue_.end(), url) != preloadQueue_.end() || isSkipped(url))
      return;
    // The address being loaded is not counted, so 65 can be accepted at once: one loading and 64
    // waiting.
    if (preloadQueue_.size() >= kMaxQueued) {
      KWLog::KWLogInfoSelf(KWLogSource::instance(className(), this), "preloadURL:", KWLogLevelError,
                           "Not preloading url: %@, the queue is full", url);
      return;
    }
    preloadQueue_.push_back(url);
    return;
  }
  if (isSkipped(url)) return;
  startPreload(url);
}

bool KWPreloadManager::startPreload(const std::string& url) {
  // Tested again for queued addresses, since a memory warning may have come while they waited.
  if (isSkipped(url)) return false;
  // Set before the web view is asked for, because the finishing method does nothing while
  // currentURL_ is empty.
  currentURL_ = url;
  startTime_ = platform::clock().monotonicNow();
  const auto& hidden = provider();
  if (!hidden) {
    // The common ending also starts the next queued address, so with no web view the queue drains
    // through nested calls, which kMaxQueued bounds.
    finishedProcessingCurrentURLWithError(KWErrorUtility::nilResultErrorWithDescription("No web view"));
    return true;
  }
  hidden->loadRequest(url);
  return true;
}

void KWPreloadManager::startNextQueued() {
  while (!currentURL_ && !preloadQueue_.empty()) {
    // Copied, because pop_front destroys the element.
    const std::string next = preloadQueue_.front();
    preloadQueue_.pop_front();
    // A skipped address leaves the queue, and the one after it is tried.
    startPreload(next);
  }
}

const std::shared_ptr<KWWebViewProvider>& KWPreloadManager::provider() {
  if (!preloader_ && makeProvider_) {
    // One owner pointer becomes the host, closer and delegate, each handed over weakly so that the
    // web view does not own the manager. This runs again for the first load after a memory warning
    // dropped the view.
    auto self = platform::weakSelf(this).lock();
    preloader_ = makeProvider_(std::weak_ptr<KWJSBridgeViewController>(self),
                               std::weak_ptr<KWClosableViewControllerDelegate>(self));
    if (preloader_) preloader_->setDelegate(std::weak_ptr<KWWebViewProviderDelegate>(self));
  }
  return preloader_;
}

void KWPreloadManager::finishedProcessingCurrentURLWithError(const std::optional<platform::Error>& error) {
  // The ending of one load can be reported twice, and with nothing current the later report has no
  // effect.
  if (!currentURL_) return;
  if (settleTimer_) settleTimer_->invalidate();
  settleTimer_.reset();
  const std::string url = *currentURL_;
  const auto src = KWLogSource::instance(className(), this);
  const double took = std::chrono::duration<double>(platform::clock().monotonicNow() - startTime_).count();
  KWLog::KWLogInfoSelf(src, "finishedProcessingCurrentURLWithError:", KWLogLevelVerbose,
                       "Preloading took: %@", std::to_string(took));
  KWLog::KWLogInfoSelf(src, "finishedProcessingCurrentURLWithError:", KWLogLevelInfo,
                       "Finished preloading for %@", url);
  std::erase(preloadQueue_, url);
  if (!error) {
    records().preloadTimeByURL[url] = platform::clock().now();
    savePreloadRecords();
  }
  // Must come before startNextQueued, whose loop does not run while an address is current.
  currentURL_.reset();
  startNextQueued();
}

void KWPreloadManager::didReceiveMemoryWarning() {
  preloader_.reset();
  // Set before the load is failed, because that call goes on to the queue: the pause then skips
  // every waiting address. Set afterwards, the next address would start at once in a new web view.
  lastHighMemoryAlert_ = platform::clock().now();
  // The dropped web view can report nothing more: its load has failed.
  if (currentURL_)
    finishedProcessingCurrentURLWithError(KWErrorUtility::nilResultErrorWithDescription("Low memory"));
}

// No error means success, so the address is recorded without waiting for the settle timer.
void KWPreloadManager::jsBridgeDidSendEndLoadingForURL(const std::optional<platform::URL>&) {
  finishedProcessingCurrentURLWithError(std::nullopt);
}

void KWPreloadManager::providerDidEndNavigation(KWWebViewProvider& provider) {
  // A timer already set means the wait is running, and a further navigation end does not restart
  // it. Reports from a provider other than the present one are ignored.
  if (!currentURL_ || &provider != preloader_.get() || settleTimer_) return;
  auto weak = platform::weakSelf(this);
  settleTimer_ = platform::Timer::scheduled(seconds(kSettleSeconds), false, [weak](platform::Timer&) {
    if (auto me = weak.lock()) me->finishedProcessingCurrentURLWithError(std::nullopt);
  });
}

void KWPreloadManager::providerDidFailNavigation(KWWebViewProvider& provider, const platform::Error& error) {
  if (&provider == preloader_.get()) finishedProcessingCurrentURLWithError(error);
}

void KWPreloadManager::providerWebViewDidTerminate(KWWebViewProvider& provider) {
  if (&provider == preloader_.get())
    finishedProcessingCurrentURLWithError(
        KWErrorUtility::nilResultErrorWithDescription("WebView terminated"));
}

}  // namespace tolvan
