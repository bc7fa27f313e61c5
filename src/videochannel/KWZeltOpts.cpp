/*
 * Maps the script's option keys to fields and fills a theme's colours once, at construction, so
 * its getters only hand out stored values.
 */
#include "videochannel/KWZeltOpts.h"

namespace tolvan {

const KWJSONFields<KWZeltOpts>& KWZeltOpts::scriptFields() {
  // Built on the first call and shared afterwards, so the returned reference stays valid.
  static const auto fields = KWJSONFields<KWZeltOpts>()
                                 .field("theme", &KWZeltOpts::theme)
                                 .field("channelID", &KWZeltOpts::channelID)
                                 .field("bottomInset", &KWZeltOpts::bottomInset)
                                 .field("gameAlias", &KWZeltOpts::gameAlias);
  return fields;
}

KWZeltTheme::KWZeltTheme(int64_t style) {
  // Returning before any assignment leaves every optional empty.
  if (style != 0 && style != 1) return;
  const bool dark = style == 0;
  background_ = platform::Color::fromHex(dark ? "#1A1914" : "#F3F4F9");
  divider_ = platform::Color::fromHex("DCDCDC");
  textMain_ = platform::Color::fromHex(dark ? "#F3F4F9" : "#3A3A3A");
  gray_ = platform::Color::fromHex(dark ? "#ECECEC" : "#666666");
  red_ = platform::Color::fromHex("#CF031E");
  videoPlaceholder_ = dark ? "VideoPlaceHolder" : "ImagePlaceHolder";
}

}  // namespace tolvan
