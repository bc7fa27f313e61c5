#include "webapi/CommonWebResponses.h"

#include <nlohmann/json.hpp>

namespace tolvan {

KW_JSON_SCHEMA(Ok)
KW_JSON_SCHEMA(Empty)

const std::shared_ptr<const Ok>& Ok::sharedOkResponse() {
  static const std::shared_ptr<const Ok> instance = std::make_shared<const Ok>();  // thread-safe once
  return instance;
}

platform::Error makeError(CommonErrors error) {
  return platform::Error(kCommonErrorsDomain, static_cast<int64_t>(error));
}

platform::Error webServiceUnknownError(std::string message) {
  return platform::Error::described(kWebServiceErrorDomain, 0, message);
}

}  // namespace tolvan
