#include "videochannel/KWZeltOpts.h"

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"

namespace tolvan {

KWZeltOpts KWZeltOpts::fromJSON(const nlohmann::json& opts) {
  KWZeltOpts out;
  if (!opts.is_object()) return out;
  if (auto it = opts.find("theme"); it != opts.end() && it->is_number_integer())
    out.theme = jsonInt64(*it).value_or(out.theme);
  if (auto it = opts.find("bottomInset"); it != opts.end() && it->is_number())
    out.bottomInset = it->get<double>();
  if (auto it = opts.find("channelID"); it != opts.end() && it->is_string())
    out.channelID = it->get<std::string>();
  if (auto it = opts.find("gameAlias"); it != opts.end() && it->is_string())
    out.gameAlias = it->get<std::string>();
  return out;
}

KWZeltTheme::KWZeltTheme(int64_t style) {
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
