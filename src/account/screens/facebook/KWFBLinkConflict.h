#pragma once
// What the Facebook login and connect screens say when a link meets another
// one: the server's results for an account or a Facebook user that is linked
// elsewhere, and the grant conflict, whose message names the game holding
// the other grant once that game's record is known.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rx/Disposable.h"

namespace platform {
class Error;
}

namespace tolvan {

struct KWAuthorizationScreenServices;
class KWScreenContext;

inline constexpr std::uint32_t kFBResultAccountHasOtherFacebook = 166;
inline constexpr std::uint32_t kFBResultFacebookHasOtherAccount = 167;
inline constexpr std::uint32_t kFBResultGrantConflict = 175;

// For a grant conflict: hands `present` the phrase `gameMessageKey` filled
// with the name of the game the reply names, or the plain conflict message
// when the reply names none, no look-up is installed, the look-up fails or
// knows no such game. Returns the look-up's subscription (empty when the
// plain message was handed over at once).
// `games` is the game catalogue port of the screen's hub (null: none); the
// message is in the language of the screen's `context`.
rx::Subscription presentFBGrantConflict(const KWScreenContext& context,
                                        const std::shared_ptr<const KWAuthorizationScreenServices>& games,
                                        const platform::Error& error, const std::string& gameMessageKey,
                                        std::function<void(const std::string&)> present);

}  // namespace tolvan
