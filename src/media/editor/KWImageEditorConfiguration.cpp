/*
 * Turns a transformation class into a display name in two steps: the class name selects a phrase
 * key, and the language module turns that key into text.
 */
#include "media/editor/KWImageEditorConfiguration.h"

#include <map>
#include <string_view>

#include "ui/language/KWLanguage.h"

namespace tolvan {

// Null, a class without a name and a class outside the table all answer nullopt, so the caller
// chooses the fallback; the filter bar shows an empty name.
std::optional<std::string> KWImageEditorConfiguration::nameForTransformation(ZIEClass cls) const {
  if (!cls || !cls->name) return std::nullopt;
  // Built on every call, so a language switch shows at once.
  static const std::map<std::string_view, std::string_view> kPhraseKeys = {
      {"ZIEBrightnessTransformation", "ky_brightness"},
      {"ZIESaturationTransformation", "ky_saturation"},
      {"ZIEContrastTransformation", "ky_contrast"},
      {"ZIEBlurTransformation", "ky_blur"},
      {"ZIERotateTransformation", "ky_rotate"},
      {"ZIECropTransformation", "ky_crop"},
      {"ZIEFilterIdentity", "ky_original"},
      {"ZIEFilterAden", "ky_aden"},
      {"ZIEFilterCrema", "ky_crema"},
      {"ZIEFilterCustom", "ky_custom"},
      {"ZIEFilterJuno", "ky_juno"},
      {"ZIEFilterLark", "ky_lark"},
      {"ZIEFilterLudwig", "ky_ludwig"},
      {"ZIEFilterReyes", "ky_reyes"},
      {"ZIEFilterSlumber", "ky_slumber"},
      {"ZIEFilterTokyo", "ky_tokyo"},
      {"ZIEFilterValencia", "ky_valencia"},
      {"ZIEFilterCaprice", "ky_caprice"},
      {"ZIEFilterInstant", "ky_instant"},
      {"ZIEFilterVivid", "ky_vivid"},
      {"ZIEFilterPro", "ky_pro"},
  };
  // The string_view key compares characters, not addresses, so the match is exact and
  // case-sensitive.
  const auto it = kPhraseKeys.find(cls->name);
  if (it == kPhraseKeys.end()) return std::nullopt;
  // Only keys are kept in the static table; the phrase itself is looked up on each call.
  return localizedPhraseForKey(it->second);
}

}  // namespace tolvan
