/*
 * Reads a notification's path in two steps: `payloadForPath` brings a string into dictionary form,
 * then `fromJSONDictionary` picks the kind and reads that kind's field, leaving the others at
 * their defaults. Ids in string paths are read leniently, those in dictionaries strictly. Both
 * steps answer a failure with an empty optional.
 */
#include "deeplink/KWPushParams.h"

#include <charconv>
#include <string_view>

#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkRequest.h"
#include "platform/foundation/BoundedJSON.h"
#include "util/JSONNumbers.h"

namespace tolvan {
namespace {

// The leading decimal integer after optional spaces and a sign; 0 when the
// text does not start with one, or with a negative one (no id is negative,
// and it is never wrapped into a huge one).
uint64_t pushParamsLeadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // from_chars takes no plus sign, so the sign is consumed here and a minus is remembered.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Being signed, it also catches "--5", which reads as -5 after the first minus and ends as 0. A
  // number too large for it gives 0 through `ec`.
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  // Text after the digits is allowed: "12abc" gives 12.
  if (ec != std::errc() || end == text.data() + i) return 0;
  return negative || value < 0 ? 0 : static_cast<uint64_t>(value);
}

// An id: a number, or a non-empty decimal text; false for anything else.
bool readID(const nlohmann::json& payload, const char* key, uint64_t& out) {
  auto it = payload.find(key);
  // A missing or null id is no failure: `out` keeps its value, which is 0 for fresh params.
  if (it == payload.end() || it->is_null()) return true;
  if (it->is_number_integer()) {
    // A negative id is no id: refused, never wrapped.
    auto id = jsonUInt64(*it);
    if (!id) return false;
    out = *id;
    return true;
  }
  if (it->is_string()) {
    const std::string& text = it->get_ref<const std::string&>();
    // The whole text must be digits: "12x" stops early, and a sign, a space or an overflow is
    // refused too. `out` may already hold 12 by then, but the caller drops the params.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
  }
  return false;
}

}  // namespace

uint8_t KWPushParams::typeForString(const std::string& type) {
  if (type == "p2p_message") return kPrivateChat;
  if (type == "discussion_message") return kDiscussionChat;
  if (type == "system_message") return kSystemChat;
  if (type == "kesklive") return kKESKLive;
  if (type == "deeplink") return kDeepLink;
  if (type == "clan_message") return kClanChat;
  return kUnknown;
}

std::optional<KWPushParams> KWPushParams::fromJSONDictionary(const nlohmann::json& payload,
                                                             const KWDeeplinkTypes& types) {
  if (!payload.is_object()) return std::nullopt;
  auto type = payload.find("type");
  if (type == payload.end() || !type->is_string()) return std::nullopt;
  KWPushParams params;
  params.type = typeForString(type->get<std::string>());
  bool ok = true;
  switch (params.type) {
    case kPrivateChat:
      ok = readID(payload, "from_uid", params.userID);
      break;
    case kDiscussionChat:
      ok = readID(payload, "discussion_id", params.discussionID);
      break;
    case kClanChat:
      ok = readID(payload, "clan_id", params.clanID);
      break;
    // Unlike a bad id, an unreadable reminder does not refuse the payload: the kind is kept and
    // `scheduleNotif` stays empty.
    case kKESKLive:
      if (auto data = payload.find("data"); data != payload.end())
        params.scheduleNotif = KWZeltScheduleNotification::fromJSON(*data);
      break;
    case kDeepLink:
      if (auto p = payload.find("params"); p != payload.end())
        params.deepLinkRequest = KWDeeplinkRequest::requestFromParams(*p, types);
      break;
    case kSystemChat:
      break;
    default:
      return std::nullopt;
  }
  if (!ok) return std::nullopt;
  return params;
}

std::optional<nlohmann::json> KWPushParams::payloadForPath(const nlohmann::json& path) {
  if (path.is_object()) return path;
  if (!path.is_string()) return std::nullopt;
  const std::string& text = path.get_ref<const std::string&>();
  const size_t slash = text.find('/');
  if (slash != std::string::npos) {
    const std::string_view first = std::string_view(text).substr(0, slash);
    const char* key = first == "s"   ? "from_uid"
                      : first == "d" ? "discussion_id"
                      : first == "c" ? "clan_id"
                                     : nullptr;
    // Other text with a slash, such as JSON holding a web address, falls through to the parser
    // below.
    if (key) {
      // The id follows the last slash while the kind stands before the first: "s/x/42" gives
      // "from_uid" 42.
      const uint64_t id = pushParamsLeadingInteger(std::string_view(text).substr(text.rfind('/') + 1));
      if (id == 0) return std::nullopt;
      const char* type = first == "s" ? "p2p_message" : first == "d" ? "discussion_message" : "clan_message";
      return nlohmann::json{{"type", type}, {key, id}};
    }
  } else if (text == "system_chat") {
    return nlohmann::json{{"type", "system_message"}};
  }
  auto parsed = platform::parseBoundedJSON(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return *parsed;
}

}  // namespace tolvan
