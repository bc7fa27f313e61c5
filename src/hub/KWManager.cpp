/*
 * Ties a manager to its hub's bus and to one session: joinStreamBus adds it for delivery on the
 * main scheduler, willLogout takes it off again, and endSession ends the lifetime that its session
 * subscriptions hang on.
 */
#include "hub/KWManager.h"

#include <nlohmann/json.hpp>

#include "hub/KWCachedObject.h"
#include "hub/KWClientStream.h"
#include "hub/KWManagerCacheState.h"
#include "hub/KWManagerErrors.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWLog.h"

namespace tolvan {
KWManager::KWManager(KWClientStream& stream, std::string className)
    : stream_(stream), hub_(platform::weakSelf(&stream)), className_(std::move(className)) {}

KWManager::~KWManager() {
  KWLog::KWLogInfoSelf(KWLogSource::instance(className_, this), "dealloc", KWLogLevelDebug,
                       "Deallocing  Manager");
}

void KWManager::joinStreamBus() {
  TOLVAN_ASSERT_MAIN();
  stream_.multicastDelegate().addDelegate(shared_from_this(), rx::Scheduler::main());
}

void KWManager::endSession() {
  TOLVAN_ASSERT_MAIN();
  sessionLifetime_.end();
}

void KWManager::willLogout() {
  TOLVAN_ASSERT_MAIN();
  // The object's dynamic type decides. A KWNonSessionManager stays on the bus through a sign-out,
  // so it needs no second joinStreamBus.
  if (!dynamic_cast<KWNonSessionManager*>(this)) stream_.multicastDelegate().removeDelegate(this);
}

platform::Error KWManager::kNilParamError() const {
  return {className_ + " nil param error", kKWNilParamErrorCode};
}

}  // namespace tolvan
