/*
 * Runs a request again and again until it succeeds or is given up, and shows the outside one
 * continuous signal. Each run takes a fresh signal from the producer and forwards its values to
 * subject_; its end goes to onReturnError() or onCompleted(), which either leave another run to
 * come or call completeRequest(). A pending retry sits in backoff_, reachabilityObservation_,
 * waiting_ or trigger_, and completeRequest() clears all four. Callbacks hold only weak pointers,
 * so the set in globalSet() is what keeps an unfinished helper alive.
 */
#include "webapi/KWRequestRetryHelper.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/net/Reachability.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

std::set<std::shared_ptr<KWRequestRetryHelper>>& globalSet() {
  static std::set<std::shared_ptr<KWRequestRetryHelper>> set;
  return set;
}

}  // namespace

std::shared_ptr<KWRequestRetryHelper> KWRequestRetryHelper::create(
    SignalProducer signalProducer, std::shared_ptr<KWRequestRetryConfig> config, OnError onError,
    std::weak_ptr<KWRequestRetryHelperDelegate> delegate) {
  std::shared_ptr<KWRequestRetryHelper> helper(new KWRequestRetryHelper(
      std::move(signalProducer), std::move(config), std::move(onError), std::move(delegate)));
  std::weak_ptr<KWRequestRetryHelper> weak = helper;
  // Subscribed here and not in the constructor, because a weak pointer to the helper exists only
  // once a shared_ptr owns it.
  if (helper->config_) {
    helper->invalidation_ =
        helper->config_->invalidateSignal().take(1).subscribeNext([weak](const rx::Unit&) {
          if (auto h = weak.lock()) h->completeRequest();
        });
  }
  // The invalidate signal may fire during the subscription above. completeRequest() has then
  // already tried to erase the helper, and inserting it now would keep it in the set for good.
  if (!helper->completed_) globalSet().insert(helper);
  return helper;
}

KWRequestRetryHelper::KWRequestRetryHelper(SignalProducer signalProducer,
                                           std::shared_ptr<KWRequestRetryConfig> config, OnError onError,
                                           std::weak_ptr<KWRequestRetryHelperDelegate> delegate)
    : signalProducer_(std::move(signalProducer)),
      config_(std::move(config)),
      onError_(std::move(onError)),
      delegate_(std::move(delegate)) {}

KWRequestRetryHelper::~KWRequestRetryHelper() {
  runs_.dispose();
  waiting_.dispose();
  invalidation_.dispose();
  trigger_.dispose();
}

size_t KWRequestRetryHelper::liveHelperCount() {
  return globalSet().size();
}

void KWRequestRetryHelper::startRequest() {
  if (completed_) return;
  executeSignal();
  auto* poll = config_ && config_->type() == KWRequestRetryConfigTypePoll
                   ? static_cast<KWRequestRetryConfigPoll*>(config_.get())
                   : nullptr;
  // The first run does not wait for a beat. If it has already finished the helper, subscribing to
  // the beats would only leave a subscription behind.
  if (poll && !completed_) {
    std::weak_ptr<KWRequestRetryHelper> weak = platform::weakSelf(this);
    trigger_ =
        poll->triggerSignal().takeUntil(config_->invalidateSignal()).subscribeNext([weak](const rx::Unit&) {
          if (auto h = weak.lock()) h->executeSignal();
        });
  }
}

void KWRequestRetryHelper::executeSignal() {
  if (completed_) return;
  std::optional<rx::Signal<std::any>> request = signalProducer_ ? signalProducer_() : std::nullopt;
  // An empty producer and a producer that returns nullopt both end the helper without an error.
  if (!request) {
    completeRequest();
    return;
  }
  std::weak_ptr<KWRequestRetryHelper> weak = platform::weakSelf(this);
  // Values go out through a copy of the subject, so passing them on does not need the helper; only
  // the end of a run does.
  rx::Subject<std::any> out = subject_;
  runs_.add(request
                ->subscribe([out](const std::any& v) { out.sendNext(v); },
                            [weak](const rx::Error& e) {
                              if (auto h = weak.lock()) h->onReturnError(e);
                            },
                            [weak] {
                              if (auto h = weak.lock()) h->onCompleted();
                            })
                .release());
}

void KWRequestRetryHelper::onReturnError(const platform::Error& error) {
  // A given onError_ replaces the default rule completely; the two are not combined.
  const bool retryable =
      onError_ ? onError_(error) : KWErrorUtility::isErrorRetryableAfterNetworkReachability(error);
  if (!retryable || completed_ || !config_) {
    completeRequest();
    return;
  }
  switch (config_->type()) {
    case KWRequestRetryConfigTypeReachability:
      // On a reachable network there may be no status change to wait for, so the clock starts the
      // next run instead.
      if (static_cast<KWRequestRetryConfigReachability*>(config_.get())->reachablity()->isReachable()) {
        retryAfterBackoff();
      } else {
        waitForReachability();
      }
      return;
    case KWRequestRetryConfigTypeTCPLogin:
      waitForTCPLogin();
      return;
    default:
      return;  // polling: the next beat runs it again
  }
}

void KWRequestRetryHelper::retryAfterBackoff() {
  // The waits are 1, 2, 4, 8, 16, 32 and then 60 seconds, as 64 is cut to the limit. Nothing sets
  // the value back, so a wait for reachability in between does not restart the series.
  const double delay = nextBackoff_;
  nextBackoff_ = std::min(nextBackoff_ * 2, kLongestBackoffSeconds);
  std::weak_ptr<KWRequestRetryHelper> weak = platform::weakSelf(this);
  backoff_ = platform::ScheduledTask(
      std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(delay)), [weak] {
        if (auto h = weak.lock()) h->executeSignal();
      });
}

void KWRequestRetryHelper::waitForReachability() {
  auto reachability = static_cast<KWRequestRetryConfigReachability*>(config_.get())->reachablity();
  std::weak_ptr<KWRequestRetryHelper> weak = platform::weakSelf(this);
  // The new status is not looked at: a change to another unreachable state also starts a run, and
  // if that fails, onReturnError() decides again.
  reachabilityObservation_ = reachability->observe([weak](platform::net::NetworkStatus) {
    auto h = weak.lock();
    if (!h) return;
    // At most once: drop the observation on the main loop, then run again.
    platform::RunLoop::main().post([weak] {
      if (auto helper = weak.lock()) {
        helper->reachabilityObservation_.reset();
        helper->executeSignal();
      }
    });
  });
}

void KWRequestRetryHelper::waitForTCPLogin() {
  auto* tcp = static_cast<KWRequestRetryConfigTCPLogin*>(config_.get());
  if (!tcp->isCurrentUserMatch()) {
    completeRequest();
    return;
  }
  auto delegate = delegate_.lock();
  std::optional<rx::Signal<rx::Unit>> onLogin =
      delegate ? delegate->onTCPLoginForRequestRetryHelper() : std::nullopt;
  // Without a login signal nothing would ever wake the helper, so it finishes now.
  if (!onLogin) {
    completeRequest();
    return;
  }
  std::weak_ptr<KWRequestRetryHelper> weak = platform::weakSelf(this);
  waiting_.set(onLogin->take(1)
                   .subscribe(
                       [weak](const rx::Unit&) {
                         auto h = weak.lock();
                         if (!h) return;
                         auto* config = static_cast<KWRequestRetryConfigTCPLogin*>(h->config_.get());
                         // Checked a second time because the login that ended the wait may belong
                         // to another user than the one before it.
                         if (config->isCurrentUserMatch()) {
                           h->executeSignal();
                         } else {
                           h->completeRequest();
                         }
                       },
                       [weak](const rx::Error& e) {
                         if (auto h = weak.lock()) h->onReturnError(e);
                       })
                   .release());
}

void KWRequestRetryHelper::onCompleted() {
  if (config_ && config_->type() == KWRequestRetryConfigTypePoll) {
    auto* poll = static_cast<KWRequestRetryConfigPoll*>(config_.get());
    // With a count of 2, the first success lowers it to 1, the second to 0, and the third finds 0
    // and finishes: three successes in all. Failed runs do not lower it.
    if (poll->completeCount() != 0) {
      poll->reduceCompleteCount();
      return;
    }
  }
  completeRequest();
}

void KWRequestRetryHelper::completeRequest() {
  if (completed_) return;
  // Set before anything is sent, so that a subscriber or signal that leads back here returns at
  // the check above.
  completed_ = true;
  // The set may hold the last other reference; this one keeps the members valid until the function
  // ends.
  auto keep = shared_from_this();
  subject_.sendCompleted();
  onError_ = nullptr;
  backoff_ = platform::ScheduledTask();
  reachabilityObservation_.reset();
  waiting_.dispose();
  trigger_.dispose();
  if (config_ && config_->type() == KWRequestRetryConfigTypePoll) {
    static_cast<KWRequestRetryConfigPoll*>(config_.get())->completeRequest();
  }
  globalSet().erase(keep);
}

}  // namespace tolvan
