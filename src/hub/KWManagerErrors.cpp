#include "hub/KWManagerErrors.h"

namespace tolvan {

platform::Error manager_timeoutError() {
  return {kKWManagerErrorDomain, kKWManagerTimeoutErrorCode};
}
platform::Error manager_nilResult() {
  return {kKWManagerErrorDomain, kKWManagerNilResultErrorCode};
}
platform::Error manager_wrongRegion() {
  return {kKWManagerErrorDomain, kKWManagerWrongRegionErrorCode};
}
platform::Error manager_wrongCurrentUser() {
  return {kKWManagerErrorDomain, kKWManagerWrongCurrentUserErrorCode};
}

}  // namespace tolvan
