/*
 * Turns a requested family into a comma-separated list, best match first. An exact, case-sensitive
 * lookup picks the first name, and the same fallbacks follow it for every family.
 */
#include "platform/ui/FontTable.h"

#include <map>

#include "platform/ui/Font.h"

namespace platform::ui {

namespace {

constexpr const char* kFallbacks = "Noto Sans CJK SC,Noto Sans Thai,Noto Color Emoji,DejaVu Sans";

const std::map<std::string, std::string, std::less<>>& table() {
  static const std::map<std::string, std::string, std::less<>> t = {
      {Font::kHelveticaNeue, "Nimbus Sans"},
      {"Helvetica", "Nimbus Sans"},
      {Font::kSystemFamily, "Nimbus Sans"},
      {"Arial", "Nimbus Sans"},
      {"STHeitiTC-Light", "Noto Sans CJK TC"},
      {"STHeitiSC-Light", "Noto Sans CJK SC"},
      {"PingFang SC", "Noto Sans CJK SC"},
      {"PingFang TC", "Noto Sans CJK TC"},
      {"Thonburi", "Noto Sans Thai"},
      {"Apple Color Emoji", "Noto Color Emoji"},
      {"Courier", "Nimbus Mono PS"},
      {"Menlo", "DejaVu Sans Mono"},
      // The gift banners' digits: a narrow grotesque, as the phone's DIN.
      {"DIN", "Nimbus Sans Narrow"},
  };
  return t;
}

}  // namespace

std::string installedFamilies(const std::string& family) {
  auto it = table().find(family);
  // An unlisted family leads the list under its own name, so it can still draw if installed.
  // "Courier" gives "Nimbus Mono PS,Noto Sans CJK SC,Noto Sans Thai,Noto Color Emoji,DejaVu Sans".
  std::string first = it != table().end() ? it->second : family;
  return first + "," + kFallbacks;
}

}  // namespace platform::ui
