/*
 * Turns the portal configuration's lucky-draw section into a look, leaving each absent value
 * unset.
 */
#include "luckydraw/KWLuckyDrawPortalLook.h"

#include <nlohmann/json.hpp>

#include "games/KWGameConfig.h"
#include "platform/foundation/URL.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

KWLuckyDrawPortalLook KWLuckyDrawPortalLook::of(const KWGameConfig& config) {
  KWLuckyDrawPortalLook look;
  const nlohmann::json* section = config.section(kSection);
  if (!section) return look;
  auto field = [section](const char* key) -> const nlohmann::json* {
    // A missing key and a JSON null both become a null pointer. On a section that is no object,
    // find returns end, so every field counts as missing.
    auto it = section->find(key);
    return it == section->end() || it->is_null() ? nullptr : &*it;
  };
  std::optional<platform::URL> picture;
  if (kwjson::readURL(field("bgImageUrl"), picture)) return {};
  if (picture) look.bgImageUrl = picture->absoluteString();
  kwjson::readColor(field("fontColor"), look.fontColor);
  return look;
}

}  // namespace tolvan
