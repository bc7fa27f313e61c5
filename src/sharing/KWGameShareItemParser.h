#pragma once
// A game's share request, as it arrives in the app's URL ("<scheme>://share?
// type=...&appID=...&redirect_uri=...&scene=..."), read into a game share
// item. The query is outside input: pieces are split at "&" (empty ones
// skipped) and at their first "="; "+" reads as a space, then escapes are
// decoded as UTF-8; a piece with a broken escape is dropped; a key without
// "=" has the empty value; a later key wins. Numbers ("type", "appID",
// "scene") read like a C integer from their leading digits (blanks and one
// sign before them; none: 0; beyond 32 bits: the nearest limit). Presence
// is what counts: an empty value is present.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ui {
class Image;
}

namespace tolvan {

struct KWGameShareItem;

class KWGameShareItemParser {
 public:
  using Dictionary = std::map<std::string, std::string>;

  static Dictionary queryDictionary(std::string_view query);
  static int32_t intValue(std::string_view text);
  // "appID", "redirect_uri", "type" and "scene", plus "title", "desc" and
  // "thumbnail_pasteboard" for type 1, "thumbnail_pasteboard" for type 2,
  // "url" for type 3; any other type is invalid.
  static bool isDictionaryValid(const Dictionary& dictionary);
  // A new item, or null for an invalid dictionary.
  static std::shared_ptr<KWGameShareItem> gameShareItemWithDictionary(const Dictionary& dictionary);
  // The picture on the named pasteboard (never made by the look-up); null
  // when there is none.
  static std::shared_ptr<platform::ui::Image> imageFromPasteBoardWithName(const std::string& name);
};

}  // namespace tolvan
