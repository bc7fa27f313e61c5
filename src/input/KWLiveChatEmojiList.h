#pragma once
// The live chat's emoji list of a region, as the emoticon manager reads it
// from the live TV manager's cached list (the assembly maps that model into
// this one): a root URL and the common and region emojis by name and update
// time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

struct KWLiveChatEmoji {
  std::string name;
  int64_t updateTime = 0;  // seconds since 1970
  std::string desc;
};

struct KWLiveChatEmojiList {
  std::string region;
  std::string rootURL;
  std::vector<KWLiveChatEmoji> commonEmojis;
  std::vector<KWLiveChatEmoji> regionEmojis;

  // From the JSON keys "region", "root_url", "common_emoji_list" and
  // "region_emoji_list" (entries "name", "update_time", "desc"); entries
  // without a name are skipped; nullopt when the value is not an object.
  static std::optional<KWLiveChatEmojiList> fromJSON(const nlohmann::json& value);

  // rootURL joined with "<name>.png?update_time=<seconds>".
  std::string imageURLForEmoji(const KWLiveChatEmoji& emoji) const;
  // The URL of the first common or region emoji of that name, else rootURL
  // joined with "<name>.png".
  std::string imageURLForEmojiName(const std::string& name) const;
};

}  // namespace tolvan
