#pragma once
// The chats tab's search: the chats whose buddy, discussion or clan matches
// the typed text by name or id, and the system chat by its name, newest
// first, in the chat list's rows. The text is matched as plain text (a
// substring), never as a pattern. It keeps its own copy of the chat set
// (read at creation and at every clan chat change; inserted and deleted
// chats apply at once) and of the people behind it, and redraws when a shown
// record changes. Without a match the table shows no rows and dims the list
// behind it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "store/KWChatObjectID.h"
#include "store/KWMessageObjectID.h"
#include "store/KWStoreObserver.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWChatDatasourceDelegate;
class KWChatVM;
class KWClanVM;
class KWDiscussionVM;
class KWMessageVM;
class KWUserVM;

class KWChatSearchDatasource : public RZElementsDatasource, public KWThemeable {
 public:
  using ChatPtr = std::shared_ptr<KWChatVM>;
  static constexpr double kDimmingAlpha = 0.35;

  static std::shared_ptr<KWChatSearchDatasource> create(
      const std::shared_ptr<platform::ui::TableView>& tableView,
      std::weak_ptr<KWChatDatasourceDelegate> delegate, KWScreenContext context);
  KWChatSearchDatasource();
  ~KWChatSearchDatasource() override;

  void fetch();
  void setDatasource(std::unordered_map<KWChatObjectID, ChatPtr> chats);
  const std::string& searchStr() const { return searchStr_; }
  void setSearchStr(const std::string& text);
  void filterResults();
  void buildElements() override;
  void didSelectChat(const ChatPtr& chat);
  bool hasResults() const { return !searchResults_.empty(); }
  void updateTableBackgroundColor();
  void configureTheme() override;

  const std::vector<ChatPtr>& searchResults() const { return searchResults_; }
  const std::unordered_map<KWChatObjectID, ChatPtr>& datasource() const { return datasource_; }
  const std::unordered_set<uint64_t>& userForUpdate() const { return userForUpdate_; }
  const std::unordered_set<uint64_t>& discussionForUpdate() const { return discussionForUpdate_; }
  uint64_t refreshCount() const { return refreshCount_; }
  // Counted rebuilds, as the list's.
  void refresh();

 private:
  void subscribeToChanges();
  void rebuildNameMaps();
  void fetchPeople(const std::vector<uint64_t>& userIDs, const std::vector<uint64_t>& discussionIDs);
  // Registers a shown latest message (and, for a discussion, its sender).
  void watchLatestMessage(KWChatVM& chat);
  bool matches(const KWChatVM& chat);
  void applyChatChanges(const KWChatChangeSet& changes);
  void removeChats(const std::vector<KWChatObjectID>& ids);
  void reload();

  std::string searchStr_;
  std::weak_ptr<KWChatDatasourceDelegate> delegate_;
  KWScreenContext listContext_;
  std::unordered_map<KWChatObjectID, ChatPtr> datasource_;
  std::vector<ChatPtr> searchResults_;
  std::unordered_map<uint64_t, std::shared_ptr<KWUserVM>> userMap_;
  std::unordered_map<uint64_t, std::shared_ptr<KWDiscussionVM>> discussionMap_;
  std::unordered_map<uint32_t, std::shared_ptr<KWClanVM>> clanMap_;
  std::unordered_set<uint64_t> userForUpdate_;
  std::unordered_set<uint64_t> discussionForUpdate_;
  std::unordered_map<KWMessageObjectID, std::shared_ptr<KWMessageVM>> messageForUpdate_;
  uint64_t refreshCount_ = 0;
  std::vector<platform::Subscription> subscriptions_;
};

}  // namespace tolvan
