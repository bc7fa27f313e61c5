#pragma once
// One cookie to send with a request, readable from a JSON object with the
// members "name", "value", "domain" and "path" (missing ones stay absent).

#include <optional>
#include <string>

#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWWebServiceCookie {
  std::optional<std::string> name;
  std::optional<std::string> strValue;
  std::optional<std::string> domain;
  std::optional<std::string> path;

  bool operator==(const KWWebServiceCookie&) const = default;
  KW_JSON_MODEL(KWWebServiceCookie)
};

}  // namespace tolvan
