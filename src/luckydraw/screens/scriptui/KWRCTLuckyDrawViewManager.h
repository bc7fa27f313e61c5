#pragma once
// The script UI's entry to the component "KWLuckyDraw": a new wrapper view
// per component, and the component's properties converted from script
// values into the wrapper's lucky-draw view:
//  - "exclusiveGameID": a finite number from 0 to 2^32 − 1 (its whole part)
//    sets the game; anything else is ignored (no wrapping into 32 bits);
//  - "bgImageURL": a string that is a valid URL;
//  - "fontColor": a hex colour ("#"/"0x", 3, 6 or 8 digits).
// A value of another type, or null, keeps the property as it is.

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWScreenContext.h"

namespace tolvan {

class KWRCTLuckyDrawWrapperView;

class KWRCTLuckyDrawViewManager {
 public:
  static constexpr const char* kModuleName = "KWLuckyDraw";

  KWRCTLuckyDrawViewManager() = delete;
  static std::shared_ptr<KWRCTLuckyDrawWrapperView> view(KWScreenContext context);
  // False when the name is not a property of the component.
  static bool setProperty(KWRCTLuckyDrawWrapperView& wrapper, std::string_view name,
                          const nlohmann::json& value);
};

}  // namespace tolvan
