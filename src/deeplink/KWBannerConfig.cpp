/*
 * Maps decoded JSON to the full and popup banner configs, and answers whether an item applies to a
 * platform, a moment or a game. Both fromJSON() methods use readBase() for the fields their items
 * share, then read their own. The field readers keep one contract: an absent or null key gives
 * true and leaves the output as it was, while a value they can't use gives false. One such failure
 * becomes a mappingError() naming the key and fails the whole config, so a caller never gets a
 * partial list.
 */
#include "deeplink/KWBannerConfig.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using nlohmann::json;

// The client-domain "wrong result" error that fails a mapping.
platform::Error mappingError(const std::string& key) {
  return platform::Error(kKWClientErrorDomain, 2, json{{"key", key}});
}

// A null counts as an absent key (the web layer strips nulls before mapping).
const json* field(const json& object, const char* key) {
  // The returned pointer points into the object, so it is good only while that object lives
  // unchanged.
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// The whole text as a floating-point number, or nothing.
std::optional<double> readDouble(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // strtod sets errno on a range error but never clears it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  while (*end == ' ') ++end;
  // Trailing spaces are allowed, other trailing text is not: "12 " gives 12, "12px" gives nothing.
  if (*end != '\0') return std::nullopt;
  return value;
}

// Takes numbers, booleans and numeric texts. Text that is no number fails the mapping, but a
// number that doesn't fit leaves the field alone: "abc" returns false, while "3000000000" returns
// true and out keeps its value.
bool readInt32(const json& object, const char* key, int32_t& out) {
  const json* v = field(object, key);
  if (!v) return true;
  if (v->is_boolean()) {
    out = v->get<bool>() ? 1 : 0;
    return true;
  }
  // A number no 32-bit field holds (out of range, not whole) is absent: the
  // field keeps its value, as for a missing key.
  if (v->is_number()) {
    if (auto n = jsonInteger<int32_t>(*v)) out = *n;
    return true;
  }
  if (!v->is_string()) return false;
  const auto& text = v->get_ref<const std::string&>();
  if (text.empty()) {
    out = 0;
    return true;
  }
  auto number = readDouble(text);
  if (!number) return false;
  if (auto whole = wholeInt64(*number); whole && std::in_range<int32_t>(*whole))
    out = static_cast<int32_t>(*whole);
  return true;
}

// A date: a number, or a text read as a number (an unreadable text is 1970).
bool readDate(const json& object, const char* key, std::optional<double>& out) {
  const json* v = field(object, key);
  if (!v) return true;
  if (v->is_number() && !v->is_boolean()) {
    out = v->get<double>();
    return true;
  }
  if (!v->is_string()) return false;
  // Zero is not the same as an absent date: an end time of 0 closes the window for every later
  // moment, while an absent one sets no limit.
  out = readDouble(v->get_ref<const std::string&>()).value_or(0.0);
  return true;
}

bool readString(const json& object, const char* key, std::string& out) {
  const json* v = field(object, key);
  if (!v) return true;
  if (!v->is_string()) return false;
  out = v->get<std::string>();
  return true;
}

bool readStringList(const json& object, const char* key, std::vector<std::string>& out) {
  const json* v = field(object, key);
  if (!v) return true;
  if (!v->is_array()) return false;
  for (const auto& element : *v) {
    // Only the list itself may be null; a null inside it is no string and fails the mapping.
    if (!element.is_string()) return false;
    out.push_back(element.get<std::string>());
  }
  return true;
}

// Returns the key that failed, or nothing on success, so the caller can put the name into its
// error. The object check comes first because the readers look up keys in it.
std::optional<std::string> readBase(const json& object, KWBannerItemBase& item) {
  if (!object.is_object()) return "item";
  if (!readString(object, "banner", item.bannerURL)) return "banner";
  if (!readInt32(object, "cool_down", item.cooldown)) return "cool_down";
  if (!readInt32(object, "duration", item.duration)) return "duration";
  if (!readDate(object, "start_time", item.startTime)) return "start_time";
  if (!readDate(object, "end_time", item.endTime)) return "end_time";
  if (!readString(object, "link", item.redirectURL)) return "link";
  if (!readStringList(object, "platform", item.platforms)) return "platform";
  return std::nullopt;
}

// The leading integer of a text, as the phone reads a text's integer value.
std::optional<int64_t> leadingInteger(const std::string& text) {
  errno = 0;
  char* end = nullptr;
  // strtoll stops at the first character that is no digit, so "12abc" gives 12; "abc" and values
  // beyond 64 bits give nothing.
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || errno == ERANGE) return std::nullopt;
  return value;
}

}  // namespace

bool KWBannerItemBase::iOSEnabled() const {
  for (const auto& platform : platforms) {
    // The match is exact: "iOS" doesn't count, and an empty list means not enabled.
    if (platform == "ios") return true;
  }
  return false;
}

bool KWBannerItemBase::isInWindow(double now) const {
  // Both ends are exclusive: with start 100 and end 200, 101 and 199 are inside, 100 and 200 are
  // not. A missing end leaves that side open.
  if (startTime && !(now > *startTime)) return false;
  if (endTime && !(now < *endTime)) return false;
  return true;
}

bool KWPopupBannerItem::containsGameID(uint32_t gameID) const {
  for (const auto& text : gameIDs) {
    auto value = leadingInteger(text);
    // Ids are compared by their low 32 bits, so a signed spelling works too: "-1" matches
    // 4294967295, and "3000000000" still matches 3000000000 after the cast through int32_t. Texts
    // without a leading number are skipped.
    if (value && static_cast<uint32_t>(static_cast<int32_t>(*value)) == gameID) return true;
  }
  return false;
}

platform::Result<KWFullBannerConfig> KWFullBannerConfig::fromJSON(const json& object) {
  if (!object.is_object()) return mappingError("root");
  KWFullBannerConfig config;
  if (const json* enabled = field(object, "enabled")) {
    if (enabled->is_boolean()) {
      config.enabled = enabled->get<bool>();
    } else if (enabled->is_number()) {
      // Any number but zero enables the banners; a text such as "true" is refused below.
      config.enabled = enabled->get<double>() != 0;
    } else {
      return mappingError("enabled");
    }
  }
  if (const json* banners = field(object, "banners")) {
    if (!banners->is_array()) return mappingError("banners");
    for (const auto& element : *banners) {
      KWFullBannerItem item;
      if (auto bad = readBase(element, item)) return mappingError(*bad);
      if (!readString(element, "title", item.title)) return mappingError("title");
      if (!readString(element, "subtitle", item.subtitle)) return mappingError("subtitle");
      if (!readString(element, "native_url", item.deeplinkURL)) return mappingError("native_url");
      config.banners.push_back(std::move(item));
    }
  }
  return config;
}

platform::Result<KWPopupBannerConfig> KWPopupBannerConfig::fromJSON(const json& object) {
  if (!object.is_object()) return mappingError("root");
  KWPopupBannerConfig config;
  if (const json* popups = field(object, "popup")) {
    if (!popups->is_array()) return mappingError("popup");
    for (const auto& element : *popups) {
      KWPopupBannerItem item;
      if (auto bad = readBase(element, item)) return mappingError(*bad);
      if (const json* ids = field(element, "game_ids")) {
        if (!ids->is_array()) return mappingError("game_ids");
        for (const auto& id : *ids) {
          // Ids are kept as text whichever way they arrive, so 7 and "7" both match game 7 in
          // containsGameID(). Texts are not checked here; one that is no number simply matches no
          // game.
          if (id.is_number()) {
            // A number that is no whole id is left out, never clamped.
            if (auto n = jsonInt64(id))
              item.gameIDs.push_back(std::to_string(*n));
            else if (auto u = jsonUInt64(id))
              item.gameIDs.push_back(std::to_string(*u));
          } else if (id.is_string()) {
            item.gameIDs.push_back(id.get<std::string>());
          } else {
            return mappingError("game_ids");
          }
        }
      }
      config.itemArr.push_back(std::move(item));
    }
  }
  return config;
}

}  // namespace tolvan
