#pragma once
// The post that a Forum V2 page hands to the app with a post-actions or
// reply request, as the page has it.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/foundation/URL.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWJSBridgePost {
  uint64_t postID = 0;                        // "post_id"
  std::optional<std::string> content;         // the content template
  std::optional<nlohmann::json> attachments;  // an array, as the page has it
  std::optional<std::string> userName;        // "username"
  std::optional<platform::URL> avatar;        // "avatar_url"
  int64_t dislikeCount = 0;                   // "dislike_count"
  bool disliked = false;
  uint64_t uid = 0;  // the author
  int64_t floor = 0;

  // Flips the dislike: the count grows by one, or drops by one but never below 0.
  void toggleDislike();
  KW_JSON_MODEL(KWJSBridgePost)
};

// One button of a page's native alert: its title and the page handler its tap calls.
struct KWJSBridgeButton {
  std::optional<std::string> title;
  std::optional<std::string> handler;
  KW_JSON_MODEL(KWJSBridgeButton)
};

}  // namespace tolvan
