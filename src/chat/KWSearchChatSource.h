#pragma once
// What the search index needs of the chat manager's chats: each chat's id,
// name and latest message preview, for the chat list (newest first) and for
// one chat. The chat manager answers on the main context; KWChatListsSearchSource
// is the answer over its chat lists.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/KWChatObjectID.h"

namespace tolvan {

class KWChatLists;
class KWMessageTextContext;

struct KWSearchChat {
  KWChatObjectID chatID;
  std::string chatName;
  std::optional<std::string> latestMessagePreview;  // none without a latest message
};

class KWSearchChatSource {
 public:
  virtual ~KWSearchChatSource() = default;
  virtual std::vector<KWSearchChat> searchChatsSortedByTime() = 0;
  virtual std::optional<KWSearchChat> searchChatForChatID(const KWChatObjectID& chatID) = 0;
};

// The chat lists' view models with their names and previews in `texts`.
class KWChatListsSearchSource : public KWSearchChatSource {
 public:
  KWChatListsSearchSource(KWChatLists& lists, std::shared_ptr<const KWMessageTextContext> texts)
      : lists_(lists), texts_(std::move(texts)) {}
  std::vector<KWSearchChat> searchChatsSortedByTime() override;
  std::optional<KWSearchChat> searchChatForChatID(const KWChatObjectID& chatID) override;

 private:
  KWChatLists& lists_;
  std::shared_ptr<const KWMessageTextContext> texts_;
};

}  // namespace tolvan
