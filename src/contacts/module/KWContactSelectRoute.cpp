/*
 * Opens the contact picker when the route's signal is subscribed and turns the picker's delegate
 * calls into signal events. Done sends the chosen ids and then completes, while cancel ends the
 * signal with an error. If the hub, its UI manager or a front-most screen is missing, the signal
 * completes without a value, so a subscriber has to tell three endings apart.
 */
#include "contacts/module/KWContactSelectRoute.h"

#include "contacts/screens/KWContactsSelectViewController.h"
#include "hub/KWClientStream.h"
#include "ports/KWContactsRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "ui/screens/KWNavigationViewController.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {

using IDs = std::vector<uint64_t>;

// Turns the picker's answers into the signal's events.
class KWContactSelectSignalProxy : public KWContactSelectProtocol {
 public:
  explicit KWContactSelectSignalProxy(rx::Subscriber<IDs> subscriber) : subscriber_(std::move(subscriber)) {}
  void contactSelectViewControllerDidTapDone(KWContactsSelectViewController& picker,
                                             const IDs& userIDs) override {
    // Copied to the stack so that the two sends below do not depend on this proxy outliving the
    // dismissal.
    auto subscriber = subscriber_;
    picker.dismissViewController(true);
    subscriber.sendNext(userIDs);
    subscriber.sendCompleted();
  }
  void contactSelectViewControllerDidCancel(KWContactsSelectViewController&) override {
    subscriber_.sendError(KWErrorUtility::userCancelledError());
  }

 private:
  rx::Subscriber<IDs> subscriber_;
};

rx::Signal<IDs> presentContactSelect(const std::weak_ptr<KWClientStream>& weak,
                                     const KWContactSelectParams& params) {
  // The parameters are copied because subscription can come after the caller's reference has
  // ended; the weak hub lets a waiting signal exist without keeping the hub alive.
  return rx::Signal<IDs>::create([weak, params](const rx::Subscriber<IDs>& subscriber) {
    auto hub = weak.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    auto* front = ui ? ui->frontMostPresentedViewController() : nullptr;
    if (!front) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto picker = KWViewController::make<KWContactsSelectViewController>(KWScreenContext::of(weak));
    picker->setHasGroupsSection(false);
    picker->setExpandAllUsers(true);
    picker->setLimit(params.limit);
    picker->setMode(params.mode);
    // Stays empty without a user manager, and the picker then opens with no initial users.
    std::vector<std::shared_ptr<KWUserVM>> fixed;
    if (const auto& users = hub->manager<KWUserManager>())
      fixed = users->userVMsForUserIDs(params.initialUids);
    picker->setInitialUsers(std::move(fixed), false);
    auto proxy = std::make_shared<KWContactSelectSignalProxy>(subscriber);
    picker->setDelegate(proxy);
    front->presentViewController(KWNavigationViewController::create(picker), true);
    // The proxy lives as long as the picker is on screen.
    auto keep = std::make_shared<std::shared_ptr<KWContactSelectSignalProxy>>(proxy);
    // A capture is const inside a non-mutable lambda, so the proxy sits in a shared box whose
    // content can still be reset.
    return rx::Disposable::action([keep] { keep->reset(); });
  });
}

}  // namespace

void kwAddContactSelectRoute(KWRoutes& routes, const std::weak_ptr<KWClientStream>& hub) {
  routes.add(kKWContactSelectRoute,
             [hub](const KWContactSelectParams& params) { return presentContactSelect(hub, params); });
}

}  // namespace tolvan
