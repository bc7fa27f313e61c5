/*
 * Builds the purchase flow's two kinds of error values and recognizes one by its domain;
 * iapVerifyFailed keeps only the domain and code of the commit error.
 */
#include "payments/GiftError.h"

#include <nlohmann/json.hpp>

namespace tolvan {

platform::Error giftError(GiftError error) {
  return platform::Error(kGiftErrorDomain, static_cast<int64_t>(error));
}

platform::Error iapVerifyFailed(const platform::Error& lastCommitError) {
  return platform::Error(kIAPErrorDomain, 0,
                         {{platform::kUnderlyingErrorKey,
                           {{"domain", lastCommitError.domain()}, {"code", lastCommitError.code()}}}});
}

bool isIAPError(const platform::Error& error) {
  return error.domain() == kIAPErrorDomain;
}

}  // namespace tolvan
