#pragma once
// Game shares: a game app on the device asks the app, through its URL with
// the host "share", to share a card, a picture or a link into one of the
// user's chats. The manager is the launch router's game-share delegate: it
// takes a request it can read (scene 0) and answers the router at once; the
// rest runs on its own. The request's game must be in the game catalogue
// with the very URL scheme the request names for the call back (checked
// case-insensitively); anything else is refused: nothing is shown and no app
// is opened, so a request cannot send the user's result to a scheme of its
// choice. Then the user picks a chat, confirms the item there and, after a
// send, sees the invite-sent card; the game is called back
// ("<redirect_uri>://share?result=1|0&version=<build>") with 1 after a send
// and the choice to go back, with 0 at once after a cancel or a failed
// share, and not at all when the user stays, leaves the picker or is a
// guest. Re-created with every session; main loop only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hub/KWManager.h"
#include "ports/KWLaunchEventTakers.h"

namespace tolvan {

class KWUINavShare;
struct KWGameShareItem;

class KWGameShareManager : public KWManager, public KWGameShareLaunchEvents {
 public:
  struct Hooks {
    // The UI's share navigation (the UI manager's current stack).
    std::function<std::shared_ptr<KWUINavShare>()> navigator;
  };

  explicit KWGameShareManager(KWClientStream& stream, Hooks hooks = {});

  static bool isGameSharingEnabled() { return true; }
  std::optional<bool> appLaunchHandleAppOpenURL(const std::string& url) override;
  // The request's item, or null when the URL is not one this manager takes.
  static std::shared_ptr<KWGameShareItem> gameShareItemForURL(const std::string& url);
  // The call back to the game with the share's result; false when nothing opened.
  bool callGameBack(const KWGameShareItem& item, bool result);

 private:
  void shareAfterCheckingGame(std::shared_ptr<KWGameShareItem> item);
  void share(std::shared_ptr<KWGameShareItem> item);

  Hooks hooks_;
};

}  // namespace tolvan
