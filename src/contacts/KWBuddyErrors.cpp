/*
 * Builds and recognises buddy errors; a match needs both the buddy domain and the code.
 */
#include "contacts/KWBuddyErrors.h"

namespace tolvan {

platform::Error buddy_errorReservedNickname() {
  return platform::Error(kBuddyErrorDomain, kBuddyErrorReservedNickname);
}

bool isBuddyErrorOfCode(const platform::Error& error, int code) {
  return error.is(kBuddyErrorDomain, code);
}

}  // namespace tolvan
