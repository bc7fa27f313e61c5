#pragma once
// Carries out one share item (a link or a picture) to where it goes: the
// Facebook share dialog (through the Facebook share manager), a chat as a
// game share message (the chat picker, the confirmation in the chosen chat,
// then the invite-sent card when the item asks for it), the general
// pasteboard (links: their text, and the "ky_link_copied" HUD unless the
// caller shows its own), or the saved-photos album (pictures). A chat share
// needs a signed-in user: a guest gets the guest login instead. A platform
// the item cannot go to fails with the nil-result error. The manager shows
// nothing when a share fails; errors of the dialog and the chat share pass
// through. Re-created with every session (user or guest); main loop only.

#include <functional>
#include <memory>

#include "hub/KWManager.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "sharing/KWShareImageItem.h"
#include "sharing/KWShareURLItem.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWShareNavigator;
struct KWGameShareItem;

class KWShareManager : public KWManager {
 public:
  struct Hooks {
    // The UI manager's share navigation and front-most screen.
    std::function<std::shared_ptr<KWShareNavigator>()> navigator;
  };

  explicit KWShareManager(KWClientStream& stream, Hooks hooks = {});

  rx::Signal<rx::Unit> shareURL(const KWShareURLItem& item);
  rx::Signal<rx::Unit> shareImage(const KWShareImageItem& item);

 private:
  // The chat share of an item built from the game record of `gameID`.
  rx::Signal<rx::Unit> shareToChat(uint32_t gameID, std::function<void(KWGameShareItem&)> fill,
                                   KWShareOnBackAfterInviteSent onBack,
                                   std::optional<KWGameInviteSentViewOpts> opts);
  rx::Signal<rx::Unit> saveToPhotos(std::shared_ptr<platform::ui::Image> image);
  std::shared_ptr<KWShareNavigator> navigator() const;

  Hooks hooks_;
};

}  // namespace tolvan
