// The live chat's subscription notice: after a paid subscription every
// connection in the channel's room gets the announcement (type 8) with the
// plan's period, the subscriber's running total, the badge and the
// channel's name, as the chat pushes it.

#include <algorithm>

#include "devserver/DemoAccount.h"
#include "devserver/HttpRouter.h"
#include "devserver/LiveApi.h"

namespace devserver {

using nlohmann::json;

void LiveApi::announceSubscriptionLocked(uint64_t uid, uint64_t channelID, const json& plan) {
  auto channel = channels_.find(channelID);
  if (channel == channels_.end()) return;
  const uint64_t roomID = channel->second.value("chat_room_id", uint64_t{0});
  if (!roomID) return;
  const uint64_t period = plan.value("subscription_period", uint64_t{0});
  uint64_t total = period;
  if (auto sub = subscriptions_.find({uid, channelID}); sub != subscriptions_.end())
    total = static_cast<uint64_t>(std::max<int64_t>(0, sub->second.second - now()) / 86400);
  const int64_t time = now();
  json item = {{"uid", uid},
               {"username", demoUserName(uid)},
               {"message", ""},
               {"type", 8},
               {"create_time", time},
               {"role", plan.value("chat_user_role", 0)},
               {"data",
                {{"subscription_period", period},
                 {"total_subscribed_period", std::max(total, period)},
                 {"community_name", channel->second.value("name", "")},
                 {"badge_image_url", plan.value("badge_image_url", "")},
                 {"on_subscribe_message", ""}}}};
  const std::string push = json{{"cmd", 2048}, {"time", time}, {"data", {item}}}.dump();
  for (auto& [ptr, entry] : chats_)
    if (entry.second.rooms.count(roomID))
      if (auto c = entry.first.lock()) c->sendText(push);
}

}  // namespace devserver
