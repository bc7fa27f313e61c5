// The hub's making of the managers its features registered
// (hub/KWManagerRegistry.h): in the order of their needs, the lasting ones
// once, the session ones again at every session, each behind its type and
// the ports it provides.

#include <cstdio>
#include <cstdlib>

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWNonSessionManager.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

// A wiring fault is found at the first start of any build: the start stops
// with the names of the managers involved.
[[noreturn]] void stopTheStart(const KWClientStream* hub, const std::string& why) {
  KWLog::KWLogInfoSelf(KWLogSource::instance("KWClientStream", hub), "planManagers", KWLogLevelError, "%@",
                       why);
  std::fprintf(stderr, "The managers cannot be made: %s\n", why.c_str());
  std::abort();
}

}  // namespace

std::shared_ptr<KWClientStream> KWClientStream::createWithManagers(
    Options options, std::unique_ptr<KWManagerRegistry> registry) {
  auto hub = make(std::move(options), nullptr);
  hub->planManagers(std::move(registry));
  hub->makeLastingManagers();
  hub->announceLastingManagers();
  hub->initSessionManagers();
  hub->registerSessionManagersForLeakCheck();
  return hub;
}

void KWClientStream::planManagers(std::unique_ptr<KWManagerRegistry> registry) {
  registry_ = std::move(registry);
  plan_ = std::make_unique<KWManagerPlan>(registry_->plan());
  if (plan_->fault) stopTheStart(this, *plan_->fault);
}

namespace {

std::shared_ptr<void> makeOne(KWClientStream& hub, const KWManagerRegistration& registration,
                              const std::shared_ptr<KWPorts>& ports) {
  auto object = registration.make(KWManagerDeps(hub, registration, ports));
  if (!object) stopTheStart(&hub, registration.className + " needs more than the hub and has no maker");
  return object;
}

}  // namespace

void KWClientStream::makeLastingManagers() {
  for (const KWManagerRegistration* registration : plan_->lasting) {
    auto object = makeOne(*this, *registration, ports_);
    for (const auto& provision : registration->provides) ports_->set(provision.port, provision.cast(object));
    if (registration->listed)
      addNonSessionManager(object, registration->asManager(object), registration->className);
    else
      trace("create", registration->className);
  }
}

void KWClientStream::announceLastingManagers() {
  for (const ManagerRef& ref : nonSessionManagers_) {
    auto manager = ref.manager.lock();
    auto* nonSession = dynamic_cast<KWNonSessionManager*>(manager.get());
    if (!nonSession) continue;
    trace("streamDidLoadNonSessionManager", ref.className);
    nonSession->streamDidLoadNonSessionManager();
  }
}

void KWClientStream::initSessionManagers() {
  if (!plan_) return;
  // The ended session's managers go first: no maker of the new session may
  // be handed one of them.
  for (const KWManagerRegistration* registration : plan_->session)
    for (const auto& provision : registration->provides) ports_->replace(provision.port, nullptr);
  for (const KWManagerRegistration* registration : plan_->session) {
    auto object = makeOne(*this, *registration, ports_);
    for (const auto& provision : registration->provides)
      ports_->replace(provision.port, provision.cast(object));
    trace("create", registration->className);
  }
}

void KWClientStream::releaseManagers() {
  if (!plan_) return;
  // The managers go with their hub, the last made first (a screen's context
  // may keep the ports longer), so none outlives the hub it refers to.
  auto release = [this](const std::vector<const KWManagerRegistration*>& order) {
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      for (const auto& provision : (*it)->provides) ports_->replace(provision.port, nullptr);
  };
  release(plan_->session);
  release(plan_->lasting);
}

void KWClientStream::registerSessionManagersForLeakCheck() {
  if (!plan_) return;
  for (const KWManagerRegistration* registration : plan_->session) {
    if (!registration->listed) continue;
    if (auto manager = registration->asManager(ports_->lookUp(registration->type))) addManager(manager);
  }
}

}  // namespace tolvan
