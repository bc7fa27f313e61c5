/*
 * Reads unread counts and last-change times from two kinds of answer: a list with one record per
 * game, and a single object for one game. Both use the same count and time helpers and return an
 * error naming the first field that fails. They differ in how the time is treated, since the
 * per-game record of the list derives shouldShowNotifs() from whether a date is present.
 */
#include "comments/KWCommentNotificationUnread.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "comments/KWCommentContent.h"
#include "util/JSONNumbers.h"

namespace tolvan {

using nlohmann::json;

platform::Result<KWCommentNotificationUnreadByGame> KWCommentNotificationUnreadByGame::fromJSON(
    const json& object) {
  if (!object.is_object()) return kwCommentMappingError("game_unread_list[]");
  KWCommentNotificationUnreadByGame record;
  // A missing or null id leaves gameID at 0, while a value that jsonInteger cannot give as a
  // uint32_t fails the record.
  if (const json* g = jsonMember(object, "game_id"); g && !g->is_null()) {
    auto id = jsonInteger<uint32_t>(*g);
    if (!id) return kwCommentMappingError("game_id");
    record.gameID = *id;
  }
  if (!kwReadCommentCount(object, "count", record.unreadCount)) return kwCommentMappingError("count");
  if (auto t = object.find("last_modify_time"); t != object.end()) {
    if (t->is_number()) {
      // The comparison is made as a double, so 0 and 0.0 both leave the date empty, as a missing
      // key does, and shouldShowNotifs() is then false.
      if (t->get<double>() != 0) {
        auto date = kwCommentTimeFromJSON(*t);
        if (!date) return kwCommentMappingError("last_modify_time");
        record.lastModifyTime = *date;
      }
    } else if (t->is_string()) {
      // A text is read as a decimal number: "0" is the first second of 1970.
      auto date = kwCommentTimeFromJSON(*t);
      if (!date) return kwCommentMappingError("last_modify_time");
      record.lastModifyTime = *date;
    } else {
      // Booleans, arrays and objects end here as well as null.
      return kwCommentMappingError("last_modify_time");
    }
  }
  return record;
}

platform::Result<std::vector<KWCommentNotificationUnreadByGame>>
KWCommentNotificationUnreadByGame::listFromReply(const json& reply) {
  std::vector<KWCommentNotificationUnreadByGame> out;
  const json* list = jsonMember(reply, "game_unread_list");
  // No list means no games with unread notifications, not a failed answer.
  if (!list || list->is_null()) return out;
  if (!list->is_array()) return kwCommentMappingError("game_unread_list");
  for (const auto& element : *list) {
    auto record = fromJSON(element);
    if (!record) return record.error();
    out.push_back(*record);
  }
  return out;
}

platform::Result<KWCommentNotificationUnread> KWCommentNotificationUnread::fromJSON(const json& object) {
  if (!object.is_object()) return kwCommentMappingError("(unread)");
  KWCommentNotificationUnread record;
  if (!kwReadCommentCount(object, "count", record.unreadCount)) return kwCommentMappingError("count");
  if (auto t = object.find("last_modify_time"); t != object.end()) {
    // Zero gets no special treatment here: every value that is present goes straight to the
    // converter, so this block cannot be swapped with the one for the list records.
    auto date = kwCommentTimeFromJSON(*t);
    if (!date) return kwCommentMappingError("last_modify_time");
    record.lastModifyTime = *date;
  }
  return record;
}

}  // namespace tolvan
