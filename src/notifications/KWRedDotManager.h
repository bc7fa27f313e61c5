#pragma once
// The manager of red dots: replaced with every session. For now it keeps,
// in memory, which dots show (added with their creation time, cleared when
// seen); its feature fills in the stored red-dot file and the rest.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/KWManager.h"
#include "platform/foundation/Clock.h"

namespace tolvan {

struct KWRedDotItem {
  std::string id;
  platform::WallTime createdAt;
};

class KWRedDotManager : public KWManager {
 public:
  explicit KWRedDotManager(KWClientStream& stream) : KWManager(stream, "KWRedDotManager") {}

  static std::string accountStatusRedDotID() { return "com.tolvan.client.accountStatus"; }
  static std::string chatRedDotID() { return "com.tolvan.reddot.chat"; }

  // An item shows unless its dot was seen after it was made, or an item of
  // the same id is no older.
  void addRedDots(const std::vector<KWRedDotItem>& items);
  // Marks the dot seen now; with `broadcast`, tells the app-wide bus.
  // Whether the dot was showing.
  bool clearRedDotWithId(const std::string& id, bool broadcast);
  bool isShowing(const std::string& id) const;

 private:
  struct Entry {
    platform::WallTime createdAt{};
    std::optional<platform::WallTime> seenAt;
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace tolvan
