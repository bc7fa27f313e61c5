/*
 * Reads a game's share request in two steps: queryDictionary() decodes the query into keys and
 * values, and gameShareItemWithDictionary() checks that the keys for the given type are there
 * before filling an item. Only the presence of keys and the type are checked, so an accepted item
 * may still lack its picture or link. Pictures are not in the query; it names a pasteboard that
 * holds them.
 */
#include "sharing/KWGameShareItemParser.h"

#include <cctype>
#include <climits>

#include "chat/KWGameShareItem.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pasteboard.h"

namespace tolvan {
namespace {

std::optional<std::string> formPart(std::string_view text) {
  // Plus signs are replaced before the escapes are decoded, so an escaped plus survives: "a+b%2Bc"
  // becomes "a b+c". The other order would turn both into spaces.
  std::string spaced(text);
  for (char& c : spaced)
    if (c == '+') c = ' ';
  return platform::percentDecode(spaced);
}

bool has(const KWGameShareItemParser::Dictionary& d, const char* key) {
  return d.count(key) != 0;
}

std::string valueOf(const KWGameShareItemParser::Dictionary& d, const char* key) {
  auto it = d.find(key);
  return it == d.end() ? std::string() : it->second;
}

}  // namespace

KWGameShareItemParser::Dictionary KWGameShareItemParser::queryDictionary(std::string_view query) {
  Dictionary out;
  for (const auto& pair : platform::splitQuery(query)) {
    auto key = formPart(pair.name);
    auto value = pair.value ? formPart(*pair.value) : std::optional<std::string>(std::string());
    if (!key || !value) continue;
    out[*key] = std::move(*value);
  }
  return out;
}

int32_t KWGameShareItemParser::intValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // Takes one sign at most. For "--5" the digit loop stops at the second minus and the result is
  // 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Stops once the value is past 2147483648, the magnitude of INT_MIN, long before int64_t could
    // overflow. "99999999999" stops at 9999999999 and is then cut to INT_MAX, or to INT_MIN with a
    // minus sign.
    if (value > int64_t(INT_MAX) + 1) break;  // saturates below
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int32_t>(value);
}

bool KWGameShareItemParser::isDictionaryValid(const Dictionary& d) {
  if (!has(d, "appID") || !has(d, "redirect_uri") || !has(d, "type") || !has(d, "scene")) return false;
  // A type that is empty or not a number reads as 0 and ends in the default case.
  switch (intValue(valueOf(d, "type"))) {
    case KWGameShareItem::Formatted:
      return has(d, "title") && has(d, "desc") && has(d, "thumbnail_pasteboard");
    case KWGameShareItem::Image:
      return has(d, "thumbnail_pasteboard");
    case KWGameShareItem::URL:
      return has(d, "url");
    default:
      return false;
  }
}

std::shared_ptr<KWGameShareItem> KWGameShareItemParser::gameShareItemWithDictionary(const Dictionary& d) {
  // Must come first: the switch below relies on the type being one of the three known ones, so its
  // default case means a URL share.
  if (!isDictionaryValid(d)) return nullptr;
  auto item = std::make_shared<KWGameShareItem>();
  item->type = intValue(valueOf(d, "type"));
  switch (item->type) {
    case KWGameShareItem::Formatted:
      item->title = valueOf(d, "title");
      item->detail = valueOf(d, "desc");
      item->thumbnail = imageFromPasteBoardWithName(valueOf(d, "thumbnail_pasteboard"));
      break;
    case KWGameShareItem::Image:
      item->image = imageFromPasteBoardWithName(valueOf(d, "thumbnail_pasteboard"));
      break;
    default:
      // A value that is not an address leaves the link empty.
      if (auto url = platform::URL::parse(valueOf(d, "url")); url && !url->scheme().empty())
        item->shareURL = url->absoluteString();
      break;
  }
  // Zero and negative ids pass here; KWGameShareManager refuses them before it looks up the game.
  item->gameId = intValue(valueOf(d, "appID"));
  item->redirectURI = valueOf(d, "redirect_uri");
  // This field, open_id and message_ext are optional and become empty when the key is missing.
  item->mediaTagName = valueOf(d, "mediaTagName");
  item->fromOpenId = valueOf(d, "open_id");
  item->messageExt = valueOf(d, "message_ext");
  // Folds the scene to two values: "2" and "-1" give 1, while "0" and text without digits give 0.
  item->scene = intValue(valueOf(d, "scene")) != 0 ? 1 : 0;
  return item;
}

std::shared_ptr<platform::ui::Image> KWGameShareItemParser::imageFromPasteBoardWithName(
    const std::string& name) {
  auto board = platform::ui::Pasteboard::withName(name, false);
  return board ? board->image() : nullptr;
}

}  // namespace tolvan
