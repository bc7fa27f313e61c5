/*
 * Makes the wrapper view for script screens and turns their named JSON properties into setter
 * calls on the lucky-draw view inside it. Values are checked for kind and range before they reach
 * the view.
 */
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawViewManager.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "luckydraw/screens/scriptui/KWRCTLuckyDrawView.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawWrapperView.h"
#include "platform/foundation/URL.h"
#include "ui/views/KWColorAdditions.h"

namespace tolvan {

namespace {

// The whole part of a finite number within 0 … 2^32 − 1; else none.
std::optional<uint32_t> gameIDOf(const nlohmann::json& value) {
  // Must come before the integer test, which also holds for unsigned values in this library; a
  // number too large for int64_t would be misread there.
  if (value.is_number_unsigned()) {
    const auto n = value.get<uint64_t>();
    if (n <= std::numeric_limits<uint32_t>::max()) return uint32_t(n);
    return std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto n = value.get<int64_t>();
    if (n >= 0 && n <= int64_t(std::numeric_limits<uint32_t>::max())) return uint32_t(n);
    return std::nullopt;
  }
  if (value.is_number_float()) {
    // 7.9 gives 7, and -0.5 gives 0 because truncation comes before the sign test. The range is
    // checked before the cast, which is undefined for values that do not fit.
    const double d = std::trunc(value.get<double>());
    if (std::isfinite(d) && d >= 0 && d <= double(std::numeric_limits<uint32_t>::max())) return uint32_t(d);
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<KWRCTLuckyDrawWrapperView> KWRCTLuckyDrawViewManager::view(KWScreenContext context) {
  return std::make_shared<KWRCTLuckyDrawWrapperView>(std::move(context));
}

// The result tells whether the name is known, not whether the value was used: a value of the wrong
// kind leaves the property as it was and still returns true.
bool KWRCTLuckyDrawViewManager::setProperty(KWRCTLuckyDrawWrapperView& wrapper, std::string_view name,
                                            const nlohmann::json& value) {
  auto& view = *wrapper.luckyDrawView();
  if (name == "exclusiveGameID") {
    // Each accepted id starts the pipelines again, even if it equals the current one.
    if (auto id = gameIDOf(value)) view.setGameID(*id);
    return true;
  }
  if (name == "bgImageURL") {
    if (value.is_string()) {
      const auto text = value.get<std::string>();
      // Text that does not parse as a URL clears the earlier picture.
      view.setBgImageURL(platform::URL::parse(text) ? std::optional(text) : std::nullopt);
    }
    return true;
  }
  if (name == "fontColor") {
    if (value.is_string()) view.setFontColor(colorFromHexString(value.get<std::string>()));
    return true;
  }
  return false;
}

}  // namespace tolvan
