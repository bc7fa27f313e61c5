#pragma once
// Loads web pages in the background, one at a time, in a hidden web view
// (never on screen), so that their files are in the web caches and the
// engine's own cache when the user opens them. An address preloaded within
// the last hour is skipped; after a memory warning nothing is preloaded for
// a minute. A page counts as loaded 10 s after its navigation ends, or at
// once when it says "end_loading" through the bridge; a failed or ended web
// view, or a memory warning during the load, fails it and leaves no record.
// An address that is skipped leaves the queue and the next one starts.
// Only http(s) addresses are preloaded. The records survive restarts; the
// ones past their hour are dropped at each save.
//
// It is the hidden page's host: nobody sees the page, so its bridge answers
// "end_loading" alone and refuses every other action. A non-session manager
// on the main loop; the script UI's module "PreloadManager" asks it for
// preloads. At most kMaxQueued addresses wait; later ones are dropped.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "web/KWPreloadRecords.h"
#include "web/KWWebViewProvider.h"
#include "web/bridge/KWJSBridgeViewController.h"

namespace platform {
class Timer;
}

namespace tolvan {

class KWPreloadManager : public KWManager,
                         public KWNonSessionManager,
                         public KWJSBridgeViewController,
                         public KWClosableViewControllerDelegate,
                         public KWWebViewProviderDelegate {
 public:
  static constexpr double kPreloadedSeconds = 3600;
  static constexpr double kMemoryPauseSeconds = 60;
  static constexpr double kSettleSeconds = 10;
  // A script screen may ask for any number of pages; the hidden view loads
  // one every few seconds at best, so more than this could never catch up.
  static constexpr size_t kMaxQueued = 64;
  // The hidden provider with the manager as host and closer; none: nothing can be preloaded.
  using MakeProvider = std::function<std::shared_ptr<KWWebViewProvider>(
      std::weak_ptr<KWJSBridgeViewController> host, std::weak_ptr<KWClosableViewControllerDelegate> closer)>;

  explicit KWPreloadManager(KWClientStream& stream, MakeProvider makeProvider = {});
  ~KWPreloadManager() override;
  // Empties its queue at each memory warning (see KWManager::make).
  void start() override;

  void preloadURLs(const std::vector<std::string>& urls);
  void preloadURL(const std::string& url);
  void clearRecords();
  void didReceiveMemoryWarning();

  const std::optional<std::string>& currentURL() const { return currentURL_; }
  const std::deque<std::string>& preloadQueue() const { return preloadQueue_; }
  std::optional<platform::WallTime> preloadTimeForURL(const std::string& url);
  const std::shared_ptr<KWWebViewProvider>& preloader() const { return preloader_; }

  // KWJSBridgeViewController: only the page's "end_loading".
  uint32_t jsBridgeOperations() const override { return KWJSBridgeHostDidSendEndLoading; }
  bool jsBridgeIsShown() const override { return false; }
  void jsBridgeDidSendEndLoadingForURL(const std::optional<platform::URL>& url) override;
  void closableVCDidTapClose(platform::ui::ViewController*) override {}
  // KWWebViewProviderDelegate
  void providerDidEndNavigation(KWWebViewProvider& provider) override;
  void providerDidFailNavigation(KWWebViewProvider& provider, const platform::Error& error) override;
  void providerWebViewDidTerminate(KWWebViewProvider& provider) override;

 private:
  KWPreloadRecords& records();
  void savePreloadRecords();
  // Starts the first queued address that is not skipped.
  void startNextQueued();
  // True when it started (false: skipped).
  bool startPreload(const std::string& url);
  bool isSkipped(const std::string& url);
  void finishedProcessingCurrentURLWithError(const std::optional<platform::Error>& error);
  const std::shared_ptr<KWWebViewProvider>& provider();

  MakeProvider makeProvider_;
  std::shared_ptr<KWWebViewProvider> preloader_;
  std::optional<KWPreloadRecords> records_;
  std::deque<std::string> preloadQueue_;
  std::optional<std::string> currentURL_;
  platform::MonoTime startTime_{};
  std::optional<platform::WallTime> lastHighMemoryAlert_;
  std::shared_ptr<platform::Timer> settleTimer_;
  platform::Subscription memoryWarnings_;
};

}  // namespace tolvan
