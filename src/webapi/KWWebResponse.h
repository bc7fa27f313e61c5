#pragma once
// The full answer of one exchange: the HTTP response and the body.

#include <optional>

#include "platform/foundation/Bytes.h"
#include "platform/net/HTTPURLResponse.h"

namespace tolvan {

struct KWWebResponse {
  std::optional<platform::net::HTTPURLResponse> response;
  platform::Bytes bodyData;
};

}  // namespace tolvan
