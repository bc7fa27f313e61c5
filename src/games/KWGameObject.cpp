#include "games/KWGameObject.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

KW_JSON_SCHEMA(KWGameObject, kwProperty(&KWGameObject::gameID, "app_id"),
               kwProperty(&KWGameObject::iconURL, "icon_url"), kwProperty(&KWGameObject::name, "name"),
               kwProperty(&KWGameObject::clientType, "client_type"),
               kwProperty(&KWGameObject::scheme, "scheme"),
               kwProperty(&KWGameObject::storeAppName, "store_app_name"),
               kwProperty(&KWGameObject::testMode, "test_mode"))

const char* const KWGameObject::kRequiredKeys[5] = {"app_id", "client_type", "icon_url", "name",
                                                    "recommended"};

platform::Result<KWGameObject> KWGameObject::gameObjectWithJSONDictionary(const nlohmann::json& json) {
  auto mapped = KWJSONAdaptor::modelOfClass<KWGameObject>(json);
  if (!mapped) return mapped;
  auto invalid = [](std::string_view reason) {
    return KWJSONAdaptor::transformerError("Not a valid game object", reason, nullptr);
  };
  if (mapped->gameID == 0) return invalid("Expected app_id");
  if (mapped->name.empty()) return invalid("Expected game name");
  return mapped;
}

std::string KWGameObject::urlScheme() const {
  std::string out;
  for (char c : scheme) {
    if (c == ':') break;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

}  // namespace tolvan
