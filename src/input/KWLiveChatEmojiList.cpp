/*
 * Reads a region's emoji list from JSON and builds image URLs from it. Parsing is lenient: a
 * missing or mistyped field keeps its default and a bad entry is passed over, so one faulty item
 * does not cost the rest of the list. The URL methods share one join helper and depend on the root
 * URL read here.
 */
#include "input/KWLiveChatEmojiList.h"

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"

namespace tolvan {
namespace {

// Puts exactly one slash between the two when the root has none or one at its end: "root" and
// "root/" with "a.png" both give "root/a.png". An empty root gives the bare tail.
std::string joined(const std::string& root, const std::string& tail) {
  if (root.empty()) return tail;
  if (root.back() == '/') return root + tail;
  return root + "/" + tail;
}

std::vector<KWLiveChatEmoji> emojisFrom(const nlohmann::json& value, const char* key) {
  std::vector<KWLiveChatEmoji> out;
  auto it = value.find(key);
  if (it == value.end() || !it->is_array()) return out;
  for (const auto& item : *it) {
    if (!item.is_object()) continue;
    auto name = item.find("name");
    if (name == item.end() || !name->is_string() || name->get<std::string>().empty()) continue;
    KWLiveChatEmoji emoji;
    emoji.name = name->get<std::string>();
    // A missing or non-integer time, or one jsonInt64 gives no value for, stays 0, and the URL
    // then ends in "update_time=0".
    if (auto t = item.find("update_time"); t != item.end() && t->is_number_integer())
      emoji.updateTime = jsonInt64(*t).value_or(emoji.updateTime);
    if (auto d = item.find("desc"); d != item.end() && d->is_string()) emoji.desc = d->get<std::string>();
    out.push_back(std::move(emoji));
  }
  return out;
}

}  // namespace

std::optional<KWLiveChatEmojiList> KWLiveChatEmojiList::fromJSON(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  KWLiveChatEmojiList list;
  if (auto r = value.find("region"); r != value.end() && r->is_string()) list.region = r->get<std::string>();
  if (auto u = value.find("root_url"); u != value.end() && u->is_string())
    list.rootURL = u->get<std::string>();
  list.commonEmojis = emojisFrom(value, "common_emoji_list");
  list.regionEmojis = emojisFrom(value, "region_emoji_list");
  return list;
}

std::string KWLiveChatEmojiList::imageURLForEmoji(const KWLiveChatEmoji& emoji) const {
  return joined(rootURL, emoji.name + ".png?update_time=" + std::to_string(emoji.updateTime));
}

std::string KWLiveChatEmojiList::imageURLForEmojiName(const std::string& name) const {
  // Common emojis are searched first, so a name found in both lists takes the common entry's
  // update time.
  for (const auto* list : {&commonEmojis, &regionEmojis}) {
    for (const auto& emoji : *list) {
      if (emoji.name == name) return imageURLForEmoji(emoji);
    }
  }
  return joined(rootURL, name + ".png");
}

}  // namespace tolvan
