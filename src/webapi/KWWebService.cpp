/*
 * Clears the queue all services share, not this service's own one.
 */
#include "webapi/KWWebService.h"

#include "webapi/RZURLConnection.h"

namespace tolvan {

void KWWebService::reInitSessionRequests() {
  RZURLConnection::sharedInstance()->removeAllRequest();
}

}  // namespace tolvan
