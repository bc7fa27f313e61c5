#pragma once
// How KWRequestRetryHelper runs a request again: on every beat of a trigger
// (polling, type 0), after the next TCP login of the same user (type 1), or
// once the network is reachable (type 2). Every configuration carries an
// invalidate signal (normally its owner's release) that ends the helper.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>

#include "rx/Disposable.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace platform::net {
class Reachability;
}

namespace tolvan {

enum KWRequestRetryConfigType : uint32_t {
  KWRequestRetryConfigTypePoll = 0,
  KWRequestRetryConfigTypeTCPLogin = 1,
  KWRequestRetryConfigTypeReachability = 2,
};

class KWRequestRetryConfig {
 public:
  KWRequestRetryConfig(uint32_t type, const rx::Signal<rx::Unit>& invalidateSignal);
  virtual ~KWRequestRetryConfig();  // completes invalidateSignal
  KWRequestRetryConfig(const KWRequestRetryConfig&) = delete;
  KWRequestRetryConfig& operator=(const KWRequestRetryConfig&) = delete;

  uint32_t type() const { return type_; }
  // One value whenever the given invalidate signal sends or completes.
  rx::Signal<rx::Unit> invalidateSignal() const { return invalidate_.signal(); }

 protected:
  rx::Subject<rx::Unit> invalidate_;

 private:
  uint32_t type_;
  rx::Subscription subscription_;
};

class KWRequestRetryConfigPoll : public KWRequestRetryConfig {
 public:
  KWRequestRetryConfigPoll(const rx::Signal<rx::Unit>& triggerSignal, uint64_t completeCount,
                           const rx::Signal<rx::Unit>& invalidateSignal);
  // A repeating main-loop timer of `interval` seconds that does not fire at once.
  static std::shared_ptr<KWRequestRetryConfigPoll> withInterval(double interval, uint64_t completeCount,
                                                                const rx::Signal<rx::Unit>& invalidateSignal);

  const rx::Signal<rx::Unit>& triggerSignal() const { return trigger_; }
  uint64_t completeCount() const { return completeCount_; }
  void reduceCompleteCount() {
    if (completeCount_ > 0) --completeCount_;
  }
  // Ends the polling (configurations made from a trigger signal only).
  void completeRequest();
  bool hasCompleteRequestSubject() const { return completeSubject_.has_value(); }

 private:
  KWRequestRetryConfigPoll(const rx::Signal<rx::Unit>& triggerSignal, uint64_t completeCount,
                           const rx::Signal<rx::Unit>& invalidateSignal,
                           std::optional<rx::Subject<rx::Unit>> subject);
  rx::Signal<rx::Unit> trigger_;
  uint64_t completeCount_;
  std::optional<rx::Subject<rx::Unit>> completeSubject_;
};

class KWRequestRetryConfigTCPLoginDelegate {
 public:
  virtual ~KWRequestRetryConfigTCPLoginDelegate() = default;
  virtual uint64_t currentUserIDForRequestRetryConfigTCPLogin() { return 0; }
};

class KWRequestRetryConfigTCPLogin : public KWRequestRetryConfig {
 public:
  KWRequestRetryConfigTCPLogin(const rx::Signal<rx::Unit>& invalidateSignal,
                               std::weak_ptr<KWRequestRetryConfigTCPLoginDelegate> delegate);
  uint64_t currentUserID() const { return currentUserID_; }
  uint64_t fetchCurrentUserID() const;
  bool isCurrentUserMatch() const { return currentUserID_ == fetchCurrentUserID(); }

 private:
  std::weak_ptr<KWRequestRetryConfigTCPLoginDelegate> delegate_;
  uint64_t currentUserID_ = 0;
};

class KWRequestRetryConfigReachability : public KWRequestRetryConfig {
 public:
  // `reachability` null: the process-wide monitor.
  explicit KWRequestRetryConfigReachability(
      const rx::Signal<rx::Unit>& invalidateSignal,
      std::shared_ptr<platform::net::Reachability> reachability = nullptr);
  const std::shared_ptr<platform::net::Reachability>& reachablity() const { return reachability_; }

 private:
  std::shared_ptr<platform::net::Reachability> reachability_;
};

}  // namespace tolvan
