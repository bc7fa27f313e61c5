/*
 * Fetches the toggle file with one typed GET whose URL comes from the caller.
 */
#include "config/KWToggleWebService.h"

#include "webapi/CommonWebResponses.h"

namespace tolvan {

rx::SignalProducer<KWToggleFile> KWToggleWebService::toggleFile(const platform::URL& url) {
  return request<KWToggleFile>(url, Empty{}, HTTPMethod::GET);
}

}  // namespace tolvan
