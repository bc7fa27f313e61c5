// Arbitrary partner replies: reading one as a schedule gives a schedule or
// an error, never a crash, and every day and channel it maps is listed; read
// as live channels, every channel is under its own id; read as a video
// search reply, no empty video id comes out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "videochannel/KWZeltChannel.h"
#include "videochannel/KWZeltScheduleReply.h"
#include "videochannel/KWZeltSearchReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto reply = nlohmann::json::parse(data, data + size, nullptr, false);
  if (reply.is_discarded()) return 0;
  for (const char* alias : {"arena", ""}) {
    auto schedule = tolvan::kwZeltScheduleFromReply(reply, alias, "Asia/Singapore");
    if (!schedule.ok()) continue;
    for (const auto& [day, channels] : schedule->dateChannelDetailMap) {
      if (!schedule->sortedDateChannelMap.count(day)) std::abort();
      for (const auto& [id, details] : channels)
        if (!schedule->channelMap.count(id)) std::abort();
    }
  }
  if (auto live = tolvan::KWZeltGameLiveChannel::fromReply(reply); live.ok()) {
    for (const auto& [id, channel] : live->channelMap)
      if (id.empty() || id != channel.channelID) std::abort();
  }
  for (const auto& id : tolvan::kwZeltVideoIDsFromSearchReply(reply))
    if (id.empty()) std::abort();
  (void)tolvan::kwZeltNextPageToken(reply);
  return 0;
}
