#pragma once
// Internal to the live manager's own files: the shape every keyed web call
// shares. The session key is read first; the call runs only while the
// manager lives, and a manager that has gone answers with the nil-result
// error, so that the signal still ends exactly once.

#include <type_traits>
#include <utility>

#include "live/KWTVManager.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

template <class Call>
auto KWTVManager::withSessionKey(const rx::Signal<KWTVSessionKey>& key, Call call)
    -> std::invoke_result_t<const Call&, KWTVWebService&, const KWTVSessionKey&> {
  using Result = std::invoke_result_t<const Call&, KWTVWebService&, const KWTVSessionKey&>;
  auto weak = platform::weakSelf(this);
  return key.flattenMap([weak, call = std::move(call)](const KWTVSessionKey& sessionKey) {
    auto self = weak.lock();
    if (!self) return Result::error(KWErrorUtility::nilResultError());
    return call(*self->webService(), sessionKey);
  });
}

template <class Call>
auto KWTVManager::withSessionKey(Call call)
    -> std::invoke_result_t<const Call&, KWTVWebService&, const KWTVSessionKey&> {
  return withSessionKey(sessionKey(), std::move(call));
}

}  // namespace tolvan
