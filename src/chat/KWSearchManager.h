#pragma once
// The user's chats in the system search, and the way back from a result. The
// session's search manager: it re-indexes the chat list (the domain
// "com.tolvan.zub.chats", cleared first) whenever the app goes to the
// background in a user session, records a user activity each time a chat
// screen is shown, turns a continued search result into a navigation event,
// and deletes every item of the app when the session ends. Between two
// moves to the background the chat manager keeps the items of changed chats
// fresh through updateChats. Main loop only.
//
// A chat is named in the index by the compact JSON of its kind and id, keys
// in sorted order ({"from_uid":123,"type":"p2p_message"}); group and system
// chats have no name.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "chat/KWSearchChatSource.h"
#include "hub/KWManager.h"

namespace platform::spotlight {
class SearchableIndex;
class UserActivity;
struct SearchableItem;
}  // namespace platform::spotlight

namespace tolvan {

inline constexpr const char* kKWSearchChatsDomain = "com.tolvan.zub.chats";

class KWSearchManager : public KWManager {
 public:
  // What the manager reaches outside itself; the hub's assembly fills it.
  struct Environment {
    // The index in use, found when first needed; null: the platform cannot index.
    std::function<platform::spotlight::SearchableIndex*()> index;
    std::weak_ptr<KWSearchChatSource> chats;
    // Whether the session is a user session, and whether its store exists.
    std::function<bool()> isUserSession;
    std::function<bool()> hasStore;
    // The UI manager's queue of navigation events.
    std::function<void(const nlohmann::json& event)> queueNavigationEvent;
  };

  // The default index of the platform; a user session with a store of the hub.
  explicit KWSearchManager(KWClientStream& stream);
  ~KWSearchManager() override;

  void setEnvironment(Environment environment) { env_ = std::move(environment); }
  Environment& environment() { return env_; }

  static std::optional<std::string> identifierForChat(const KWChatObjectID& chatID);
  static platform::spotlight::SearchableItem searchableItemForChat(const KWSearchChat& chat);
  bool supportsIndexing() const;

  void indexChats();
  // Re-indexes the items of chats that changed (a message arrived, a name
  // changed); nothing outside a user session or without indexing.
  void updateChats(const std::vector<KWSearchChat>& chats);
  void addActivityForNonSystemChatID(const std::optional<KWChatObjectID>& chatID);
  void addActivity(const std::shared_ptr<platform::spotlight::UserActivity>& activity);
  const std::vector<std::shared_ptr<platform::spotlight::UserActivity>>& activities() const {
    return activities_;
  }
  // Whether the continued activity was a search result of this app that it
  // handled; its `identifier` is the result's unique identifier.
  bool appLaunchHandleAppContinueUserActivity(const KWUserActivity& activity);

  void didEnterBackground(platform::ui::Application*) override;

 private:
  bool hasUserStore() const;
  platform::spotlight::SearchableIndex* index() const;

  Environment env_;
  std::vector<std::shared_ptr<platform::spotlight::UserActivity>> activities_;
};

}  // namespace tolvan
