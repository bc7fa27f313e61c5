#pragma once
// Runs a request given as a block that returns a fresh signal, passes its
// values on through `signal()`, and runs it again as the configuration says:
// on every poll beat, after the next TCP login of the same user, or once the
// network is reachable. A failure on a reachable network waits with
// exponential back-off (1 s, doubling up to 60 s, on the platform clock)
// before the next run. `signal()` never fails: it completes once when the
// helper finishes (success, a failure not worth retrying, a user switch, or
// the configuration's invalidate signal). Unfinished helpers are kept alive
// by a process-wide set. Main loop only.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "platform/foundation/RunLoop.h"
#include "rx/Disposable.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "webapi/KWRequestRetryConfig.h"

namespace tolvan {

class KWRequestRetryHelperDelegate {
 public:
  virtual ~KWRequestRetryHelperDelegate() = default;
  // The login manager's TCP-login signal (one value at once when logged in,
  // then one per TCP login); nullopt when there is no login manager.
  virtual std::optional<rx::Signal<rx::Unit>> onTCPLoginForRequestRetryHelper() { return std::nullopt; }
};

class KWRequestRetryHelper : public std::enable_shared_from_this<KWRequestRetryHelper> {
 public:
  using SignalProducer = std::function<std::optional<rx::Signal<std::any>>()>;
  using OnError = std::function<bool(const platform::Error&)>;

  static constexpr double kFirstBackoffSeconds = 1;
  static constexpr double kLongestBackoffSeconds = 60;

  static std::shared_ptr<KWRequestRetryHelper> create(SignalProducer signalProducer,
                                                      std::shared_ptr<KWRequestRetryConfig> config,
                                                      OnError onError,
                                                      std::weak_ptr<KWRequestRetryHelperDelegate> delegate);
  ~KWRequestRetryHelper();

  void startRequest();
  rx::Signal<std::any> signal() const { return subject_.signal(); }
  bool completed() const { return completed_; }
  const std::shared_ptr<KWRequestRetryConfig>& config() const { return config_; }
  // Unfinished helpers of the process.
  static size_t liveHelperCount();

 private:
  KWRequestRetryHelper(SignalProducer signalProducer, std::shared_ptr<KWRequestRetryConfig> config,
                       OnError onError, std::weak_ptr<KWRequestRetryHelperDelegate> delegate);
  void executeSignal();
  void onReturnError(const platform::Error& error);
  void onCompleted();
  void completeRequest();
  void retryAfterBackoff();
  void waitForReachability();
  void waitForTCPLogin();

  SignalProducer signalProducer_;
  std::shared_ptr<KWRequestRetryConfig> config_;
  OnError onError_;
  std::weak_ptr<KWRequestRetryHelperDelegate> delegate_;
  rx::Subject<std::any> subject_;
  bool completed_ = false;
  double nextBackoff_ = kFirstBackoffSeconds;
  rx::CompositeDisposable runs_;
  rx::SerialDisposable waiting_;
  rx::Subscription invalidation_;
  rx::Subscription trigger_;
  platform::Subscription reachabilityObservation_;
  platform::ScheduledTask backoff_;
};

}  // namespace tolvan
