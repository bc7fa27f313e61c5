#pragma once
// The message list of a clan chat, whose messages live outside the store (a
// first batch, the history server's pages, the clan chat manager's
// signals): a port the clans' module implements. A hub without the clans
// feature has no clan chats, so the conversation screen looks it up with
// `findPort`.

#include <memory>

#include "platform/ui/Forward.h"

namespace tolvan {

class KWChatVM;
class KWMessageBaseDatasourceDelegate;
class KWMessageProtocol;
class KWNonSystemMessageDatasource;
class KWOverrideNextResponderProtocol;
class KWScreenContext;

class KWClanMessageLists {
 public:
  virtual ~KWClanMessageLists() = default;
  // The list of `chat` on `tableView`, its rows reading the screen's
  // `context`; null once the clans' hub has gone.
  virtual std::shared_ptr<KWNonSystemMessageDatasource> makeClanDatasource(
      const KWScreenContext& context, std::shared_ptr<KWChatVM> chat,
      const std::shared_ptr<platform::ui::TableView>& tableView, std::weak_ptr<KWMessageProtocol> delegate,
      std::weak_ptr<KWMessageBaseDatasourceDelegate> listDelegate,
      std::weak_ptr<KWOverrideNextResponderProtocol> responder) const = 0;
};

}  // namespace tolvan
