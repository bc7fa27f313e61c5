#pragma once
// Where the chat screens lead: web pages, the app's own links, a chat with a
// forwarded element, the options screen of a chat, and the recent-activity
// list of the search. A port the chat feature's module implements over its
// hub's UI manager routes, native links and search manager, held weakly
// (nothing opens once the hub has gone). The options screen of a clan chat
// is the clans' (`KWClanChatSettingsScreens`).

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "protocol/body/KWMessageElement.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"

namespace platform {
class URL;
}

namespace tolvan {

class KWChatVM;

class KWChatNavigation {
 public:
  virtual ~KWChatNavigation() = default;
  // An http(s) address in the in-app web page.
  virtual void openWebPage(const std::string& url) = 0;
  // A notification's link from the system chat: only an http(s) page opens.
  virtual rx::Signal<rx::Unit> openWebPageFromChat(const platform::URL& url) = 0;
  // One of the app's own links, as if it came from outside.
  virtual void openDeepLink(const std::string& url) = 0;
  // Opens the chosen chat and asks there to confirm sending the element.
  virtual void openChatWithForwardedElement(const std::shared_ptr<KWChatVM>& chat,
                                            const KWMessageElement& element) = 0;
  // The options screen of the chat's type (null for a type without one).
  virtual std::shared_ptr<platform::ui::ViewController> chatSettingsScreen(
      const std::shared_ptr<KWChatVM>& chat) = 0;
  // The search's recent-activity list.
  virtual void addActivityForChat(const KWChatObjectID& chat) = 0;
};

// The options screen of a clan chat: a port the clans' module implements.
class KWClanChatSettingsScreens {
 public:
  virtual ~KWClanChatSettingsScreens() = default;
  virtual std::shared_ptr<platform::ui::ViewController> clanChatSettingsScreen(
      const std::shared_ptr<KWChatVM>& chat) = 0;
};

}  // namespace tolvan
