/*
 * Builds hubs through createWithoutManagers and signs them in by handing over a new session
 * object, whose class depends on whether the uid is zero.
 */
#include "hub/testing/KWTestHub.h"

#include "hub/KWSession.h"

namespace tolvan {

std::shared_ptr<KWClientStream> KWTestHub::create() {
  return create(KWClientStream::Options());
}

std::shared_ptr<KWClientStream> KWTestHub::create(KWClientStream::Options options) {
  return KWClientStream::createWithoutManagers(std::move(options));
}

void KWTestHub::signIn(KWClientStream& hub, uint64_t uid) {
  if (uid)
    hub.setSession(std::make_shared<KWSessionUser>(uid));
  else
    hub.setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
}

}  // namespace tolvan
