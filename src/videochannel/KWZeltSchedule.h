#pragma once
// The partner's programme schedule of one game: the game, its channels, and
// each day's programmes by channel. A programme's start is the schedule
// day's date at the partner's "HH:mm" read on the partner's clock, so a
// show that crosses midnight on the viewer's clock lands on the viewer's
// right day.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWZeltGame {
  std::string gameID;
  std::string gameAlias;
  std::optional<platform::URL> gameIcon;
  std::string title;
  KW_JSON_MODEL(KWZeltGame)
};

// A channel as the schedule names it; its id is the live channel's id.
struct KWZeltScheduleChannel {
  std::shared_ptr<const KWZeltGame> game;  // shared by the channels of one game entry
  std::string channelId;
  std::string channelTitle;
};

struct KWZeltScheduleDetail {
  // The partner's clock.
  static constexpr const char* kPartnerTimeZone = "Asia/Ho_Chi_Minh";

  std::shared_ptr<const KWZeltScheduleChannel> channel;
  std::optional<platform::WallTime> dateTime;  // none without a valid "time"
  std::string title;
  std::string scheduleId;

  // Fills the programme from its entry ("title", "schedule_id", "time" as
  // "HH:mm"). `day` is a moment of the schedule day on the viewer's clock
  // (`viewerTimeZone`, an Olson id; empty: the device's).
  void updateWithDate(platform::WallTime day, std::shared_ptr<const KWZeltScheduleChannel> channel,
                      const nlohmann::json& info, const std::string& viewerTimeZone = {});
  // Later than the platform clock's now.
  bool isUpcoming() const;
  // "<region>.<channel id>.<start in UTC as yyyy-MM-dd HH:mm:ss +0000>": the
  // reminder's key. None without a start (no reminder can be set for it).
  std::optional<std::string> keyForSchedule(const std::string& region) const;
};

struct KWZeltSchedule {
  std::shared_ptr<const KWZeltGame> game;
  std::vector<platform::WallTime> sortedDate;
  std::map<platform::WallTime, std::vector<std::string>> sortedDateChannelMap;
  std::map<std::string, std::shared_ptr<const KWZeltScheduleChannel>> channelMap;
  std::map<platform::WallTime, std::map<std::string, std::vector<KWZeltScheduleDetail>>> dateChannelDetailMap;
};

}  // namespace tolvan
