/*
 * Chains two logins: Facebook's, which leaves its token with the Facebook login manager, and then
 * the messenger's with that token. An error in the first ends the chain before the second starts.
 */
#include "account/facebook/KWFBLogin.h"

#include "account/facebook/KWFBLoginManager.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/WeakSelf.h"

namespace tolvan {

rx::Signal<rx::Unit> loginWithFB(KWClientStream& hub) {
  auto facebook = hub.manager<KWFBLoginManager>();
  if (!facebook) return rx::Signal<rx::Unit>::error(platform::Error::cancelled());
  std::weak_ptr<KWClientStream> weak = platform::weakSelf(&hub);
  // The status is ignored, since every successful Facebook login goes on. The hub is held weakly
  // and both managers are looked up again, because the session may have ended while the user was
  // signing in; that counts as cancelled.
  return facebook->login().flattenMap([weak](std::int64_t) -> rx::Signal<rx::Unit> {
    auto h = weak.lock();
    auto facebook = h ? h->manager<KWFBLoginManager>() : nullptr;
    auto login = h ? h->manager<KWLoginManager>() : nullptr;
    if (!facebook || !login) return rx::Signal<rx::Unit>::error(platform::Error::cancelled());
    return login->loginWithFBToken(facebook->token().value_or(""));
  });
}

}  // namespace tolvan
