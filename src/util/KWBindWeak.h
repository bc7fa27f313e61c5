#pragma once
// kwBindWeak(this, &KWThing::method): the app's spelling of
// platform::bindWeak (platform/foundation/WeakSelf.h), a callback that calls
// the method while its object lives and does nothing after.
//
//   router.onNotify<MoxNotifyNewMessage>(1000, sessionLifetime(),
//                                        kwBindWeak(this, &KWChatManager::didReceiveNewMessage));

#include <utility>

#include "platform/foundation/WeakSelf.h"

namespace tolvan {

template <class Self, class Method>
auto kwBindWeak(Self* self, Method method) {
  return platform::bindWeak(self, method);
}

using platform::weakSelf;

}  // namespace tolvan
