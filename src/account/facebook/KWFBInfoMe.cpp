/*
 * Maps a Graph answer to the signed-in user's profile with the fields KWFBInfoUser declares, and
 * hands a mapping error on unchanged.
 */
#include "account/facebook/KWFBInfoMe.h"

#include <nlohmann/json.hpp>

#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

platform::Result<std::shared_ptr<KWFBInfoMe>> KWFBInfoMe::infoFromDictionary(const nlohmann::json& json) {
  auto fields = KWJSONAdaptor::modelOfClass<Fields>(json);
  if (!fields.ok()) return fields.error();
  return std::make_shared<KWFBInfoMe>(std::move(*fields));
}

}  // namespace tolvan
