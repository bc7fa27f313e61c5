#include "webapi/KWRequestRetryConfig.h"

#include "platform/net/Reachability.h"
#include "util/KWTimerSignals.h"

namespace tolvan {

KWRequestRetryConfig::KWRequestRetryConfig(uint32_t type, const rx::Signal<rx::Unit>& invalidateSignal)
    : type_(type) {
  rx::Subject<rx::Unit> subject = invalidate_;
  subscription_ = invalidateSignal.subscribe([subject](const rx::Unit&) { subject.sendNext(rx::Unit{}); },
                                             [subject](const rx::Error&) { subject.sendNext(rx::Unit{}); },
                                             [subject] { subject.sendNext(rx::Unit{}); });
}

KWRequestRetryConfig::~KWRequestRetryConfig() {
  subscription_.dispose();
  invalidate_.sendCompleted();
}

KWRequestRetryConfigPoll::KWRequestRetryConfigPoll(const rx::Signal<rx::Unit>& triggerSignal,
                                                   uint64_t completeCount,
                                                   const rx::Signal<rx::Unit>& invalidateSignal)
    : KWRequestRetryConfigPoll(triggerSignal, completeCount, invalidateSignal, rx::Subject<rx::Unit>()) {}

KWRequestRetryConfigPoll::KWRequestRetryConfigPoll(const rx::Signal<rx::Unit>& triggerSignal,
                                                   uint64_t completeCount,
                                                   const rx::Signal<rx::Unit>& invalidateSignal,
                                                   std::optional<rx::Subject<rx::Unit>> subject)
    : KWRequestRetryConfig(
          KWRequestRetryConfigTypePoll,
          subject ? rx::Signal<rx::Unit>::merge({subject->signal(), invalidateSignal}) : invalidateSignal),
      trigger_(triggerSignal),
      completeCount_(completeCount),
      completeSubject_(std::move(subject)) {}

std::shared_ptr<KWRequestRetryConfigPoll> KWRequestRetryConfigPoll::withInterval(
    double interval, uint64_t completeCount, const rx::Signal<rx::Unit>& invalidateSignal) {
  return std::shared_ptr<KWRequestRetryConfigPoll>(
      new KWRequestRetryConfigPoll(sig_repeatedScheduledTimerWithInterval(interval, false), completeCount,
                                   invalidateSignal, std::nullopt));
}

void KWRequestRetryConfigPoll::completeRequest() {
  if (!completeSubject_) return;
  completeSubject_->sendNext(rx::Unit{});
  completeSubject_->sendCompleted();
}

KWRequestRetryConfigTCPLogin::KWRequestRetryConfigTCPLogin(
    const rx::Signal<rx::Unit>& invalidateSignal,
    std::weak_ptr<KWRequestRetryConfigTCPLoginDelegate> delegate)
    : KWRequestRetryConfig(KWRequestRetryConfigTypeTCPLogin, invalidateSignal),
      delegate_(std::move(delegate)) {
  currentUserID_ = fetchCurrentUserID();
}

uint64_t KWRequestRetryConfigTCPLogin::fetchCurrentUserID() const {
  auto d = delegate_.lock();
  return d ? d->currentUserIDForRequestRetryConfigTCPLogin() : 0;
}

KWRequestRetryConfigReachability::KWRequestRetryConfigReachability(
    const rx::Signal<rx::Unit>& invalidateSignal, std::shared_ptr<platform::net::Reachability> reachability)
    : KWRequestRetryConfig(KWRequestRetryConfigTypeReachability, invalidateSignal),
      reachability_(reachability ? std::move(reachability) : platform::net::Reachability::shared()) {}

}  // namespace tolvan
