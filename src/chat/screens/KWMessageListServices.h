#pragma once
// What the message rows and cells reach above the chat engine: the sender's
// user record, the texts context (current user, phrases), the store's message
// updates (the status view follows them), the image manager's local cache,
// where a screen gets the message list's source for a chat, and the list of
// a clan chat (the clan subsystem's, which sits above these screens). A port
// of the hub (hub/KWPorts.h): a screen reads its hub's from the context it is
// made with and hands it to its list, which hands it to its rows and they to
// their cells, so two hubs side by side each show their own users. Unset
// hooks find no users and no cached pictures, and observe nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/screens/KWGameShareServices.h"
#include "platform/foundation/Disposable.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"
#include "store/KWMessageObjectID.h"

namespace tolvan {

class KWChatVM;
class KWMessageBaseDatasourceDelegate;
class KWMessageListSource;
class KWMessageProtocol;
class KWNonSystemMessageDatasource;
class KWOverrideNextResponderProtocol;
class KWMessageTextContext;
class KWUserVM;

struct KWMessageListServices {
  std::function<std::shared_ptr<KWUserVM>(uint64_t userID)> userVMForUserID;
  std::shared_ptr<const KWMessageTextContext> textContext;
  // Calls back with the ids of stored messages that were updated.
  std::function<platform::Subscription(std::function<void(const std::vector<KWMessageObjectID>&)>)>
      observeUpdatedMessages;
  // The local image cache: 1 thumbnail, 2 the picture prepared for transfer.
  std::function<std::shared_ptr<platform::ui::Image>(int cacheType, const std::string& url)>
      cachedImageOfType;
  // A picture by web address (the session's image manager: one download per
  // address, kept across restarts); answered once on the main loop, later,
  // with the picture or null. Unset: the image download library.
  std::function<void(const std::string& url, std::function<void(std::shared_ptr<platform::ui::Image>)>)>
      loadImage;
  // An emoticon's picture by the path a message gives it (the hub's emoticon
  // manager's CDN); none or unset: the run shows no picture.
  std::function<std::optional<platform::URL>(const std::string& path)> emoticonURL;
  // The engine side of one chat's message list (the hub's chat manager).
  std::function<std::shared_ptr<KWMessageListSource>()> makeSource;
  // The list of a clan chat: its messages live outside the store (a first
  // batch, the history server's pages, the clan chat manager's signals).
  std::function<std::shared_ptr<KWNonSystemMessageDatasource>(
      std::shared_ptr<KWChatVM> chat, const std::shared_ptr<platform::ui::TableView>& tableView,
      std::weak_ptr<KWMessageProtocol> delegate, std::weak_ptr<KWMessageBaseDatasourceDelegate> listDelegate,
      std::weak_ptr<KWOverrideNextResponderProtocol> responder)>
      makeClanDatasource;

  // The game share rows' games (the game manager's), null: none.
  std::shared_ptr<const KWGameShareServices> gameShare;

  // The game share rows' services, the empty ones when unset.
  const KWGameShareServices& games() const;
  // The services of a list made without any (all hooks unset).
  static const KWMessageListServices& none();

  // Conveniences that answer nothing when a hook is missing.
  uint64_t currentUserID() const;
  std::shared_ptr<KWUserVM> userVM(uint64_t userID) const;
};

}  // namespace tolvan
