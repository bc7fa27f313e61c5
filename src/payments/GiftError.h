#pragma once
// The refusals and failures of the crystal purchase flow as error values:
// GiftError ("Tolvan.GiftError": paymentRestriction 0, pendingTransactions
// 1; no user info, so a screen shows the generic description of domain and
// code) and IAPError.verifyFailed ("Tolvan.IAPError" 0: paid, the commit
// failed twice; the last commit error under NSUnderlyingError).

#include <cstdint>

#include "platform/foundation/Error.h"

namespace tolvan {

inline constexpr const char* kGiftErrorDomain = "Tolvan.GiftError";
inline constexpr const char* kIAPErrorDomain = "Tolvan.IAPError";

enum class GiftError : int64_t { paymentRestriction = 0, pendingTransactions = 1 };

platform::Error giftError(GiftError error);
platform::Error iapVerifyFailed(const platform::Error& lastCommitError);
bool isIAPError(const platform::Error& error);

}  // namespace tolvan
