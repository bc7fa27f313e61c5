#pragma once
// The red dots of the signed-in user: one record per dot ever raised, with
// when its news appeared and when the user saw it. Replaced with every
// session; the records are kept in the user's own folder (file
// "com.tolvan.quorvalen.RedDotStoreV2.mox"), so a dot of one user never shows
// for another and survives a restart. Changes are announced on the app-wide
// bus (`notifyDidUpdateRedDotStore`) and, by id, on `didUpdateRedDotWithIDs`.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chat/KWChatIdentifiers.h"
#include "hub/KWManager.h"
#include "hub/ports/KWRedDots.h"
#include "platform/foundation/Clock.h"
#include "ports/KWGameRedDots.h"
#include "rx/Signal.h"
#include "rx/Subject.h"

namespace tolvan {

struct KWRedDotItem {
  KWRedDotItem() = default;
  KWRedDotItem(std::string id, platform::WallTime created,
               std::optional<platform::WallTime> seen = std::nullopt)
      : redDotId(std::move(id)), createdAt(created), seenAt(seen) {}

  std::string redDotId;
  platform::WallTime createdAt{};
  std::optional<platform::WallTime> seenAt;
};

class KWRedDotManager : public KWManager, public KWRedDots, public KWGameRedDots {
 public:
  using Filter = std::function<bool(const std::string&)>;
  static constexpr const char* kStoreFileName = "com.tolvan.quorvalen.RedDotStoreV2.mox";

  explicit KWRedDotManager(KWClientStream& stream);
  ~KWRedDotManager() override;

  static std::string chatRedDotID() { return kKWChatRedDotID; }
  static std::string accountStatusRedDotID() { return "com.tolvan.client.accountStatus"; }
  static std::string fbTokenRefreshRedDotID() { return "com.tolvan.reddot.fbtoken.refresh"; }
  // "com.tolvan.reddot.game." "." <id>, with "test." before the id while the
  // internal settings select the test servers.
  static std::string gameRedDotIDForGameID(uint32_t gameID);
  static Filter gameRedDotFilter();

  // Shows while the store holds an item for the id that has not been seen.
  bool shouldShowRedDotWithId(const std::optional<std::string>& id) override;
  bool shouldShowRedDotWithIDs(const std::vector<std::string>& ids);
  bool isShowing(const std::string& id) { return shouldShowRedDotWithId(id); }
  // Records news (nothing once the manager's session has ended): an item replaces the stored one only when it
  // is newer and the user has not seen the stored one after the new item was made.
  void addRedDots(const std::vector<KWRedDotItem>& items);
  void raiseRedDot(const std::string& id, platform::WallTime createdAt) override {
    addRedDots({KWRedDotItem(id, createdAt)});
  }
  // Nothing once the session has ended. Marks the dot seen now (storing a seen item when none exists), so
  // older news stays hidden. Whether it was showing; clearing twice is harmless.
  bool clearRedDotWithId(const std::optional<std::string>& id, bool broadcast) override;
  std::optional<platform::WallTime> redDotLastSeen(const std::string& id);

  // Both complete when the manager's session ends.
  rx::Signal<std::string> didUpdateRedDotWithIDs(std::vector<std::string> ids) const;
  // The updates some filter accepts; an empty list lets nothing through.
  rx::Signal<std::string> didUpdateRedDotWithUnionOfFilters(std::vector<Filter> filters) const;

  // The games' dots, under gameRedDotIDForGameID.
  bool shouldShowGameRedDot(uint32_t gameID) override {
    return shouldShowRedDotWithId(gameRedDotIDForGameID(gameID));
  }
  rx::Signal<std::string> didUpdateGameRedDots() const override {
    return didUpdateRedDotWithUnionOfFilters({gameRedDotFilter()});
  }

  void save();

 private:
  std::map<std::string, KWRedDotItem>& store();

  // The folder of the user this manager was made for: a manager a screen still
  // holds after a user switch never writes into the next user's folder.
  std::filesystem::path storePath_;
  std::optional<std::map<std::string, KWRedDotItem>> store_;
  rx::Subject<std::string> didUpdateStore_;
  platform::Disposable sessionEnd_;
};

}  // namespace tolvan
