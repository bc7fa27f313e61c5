#pragma once
// The lucky draw of one region: its games (in the answer's order), the
// user's cooldown expiry and the server's clock when it answered, and the
// device's clock when the object was built. Archived under
// "KWLuckyDrawConfigObject" with every stored property (the manager's cache
// keeps it on disk), so a configuration read back keeps its `createdAt`.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "luckydraw/KWLuckyDrawGameObject.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Clock.h"

namespace tolvan {

struct KWWebLuckyDrawConfigResponseItem;

// (coolDown - serverTime) - (now - createdAt) in seconds: the wait the server
// announced on its own clock, less what passed since on the device's, so a
// wrong device clock does not matter. 0 for the first term without both dates.
double kwLuckyDrawCoolDownRemaining(const std::optional<platform::WallTime>& coolDown,
                                    const std::optional<platform::WallTime>& serverTime,
                                    platform::WallTime createdAt);

class KWLuckyDrawConfigObject : public platform::Archivable {
 public:
  using GamePtr = std::shared_ptr<KWLuckyDrawGameObject>;
  static constexpr const char* kClassName = "KWLuckyDrawConfigObject";

  // Null item: no games, no dates; stamped now.
  KWLuckyDrawConfigObject(std::string regionCode, const KWWebLuckyDrawConfigResponseItem* item);
  explicit KWLuckyDrawConfigObject(platform::KeyedUnarchiver& coder);
  static void registerClass();

  const std::string& regionCode() const { return regionCode_; }
  const std::vector<GamePtr>& allGames() const { return allGames_; }
  const std::optional<platform::WallTime>& coolDown() const { return coolDown_; }
  const std::optional<platform::WallTime>& serverTime() const { return serverTime_; }
  platform::WallTime createdAt() const { return createdAt_; }

  // The games not kept out of the list ("spin_filter"), order kept.
  std::vector<GamePtr> availableGames() const;
  // canDraw on every game: YES when the list holds its id (as a 32-bit
  // integer), else NO. A later call replaces what an earlier one set.
  void updateWithRecentGameList(const std::vector<int64_t>& gameIDs);
  void allowAllGames();
  double coolDownRemaining() const;

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

 private:
  std::string regionCode_;
  std::vector<GamePtr> allGames_;
  std::optional<platform::WallTime> coolDown_;
  std::optional<platform::WallTime> serverTime_;
  platform::WallTime createdAt_;
};

}  // namespace tolvan
