#pragma once
// The portal's home page: the root of the portal stack's navigation, one
// game's page as the script host draws it. The shell's portal stack hosts
// it and names only this face; the script host implements it and its module
// provides the maker on each hub (KWPortalPageMaker). A hub without the
// script host gets an empty page from the stack.
//
//   auto maker = hub.ports().find<KWPortalPageMaker>();
//   auto page = maker->makePortalPage(gameID, safeAreaInsetsChanged);
//   navigation root = page->pageViewController();

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace tolvan {

// What a link to a game's portal names: the game and, on its page, the tab
// (by number or by the configuration's key), the "more" menu's item and
// whether it opens on Me; the page a link opens after the portal's is the
// deep links' own and only tells two links apart. The deep links' game
// request converts to it, so the shell and the page name no deep link.
struct KWPortalPageLink {
  KWPortalPageLink() = default;
  explicit KWPortalPageLink(uint32_t game) : gameID(game) {}
  bool operator==(const KWPortalPageLink&) const = default;

  uint32_t gameID = 0;
  std::optional<std::string> pageURL;
  int64_t tab = 0;
  int64_t moreItem = 0;
  std::optional<std::string> tabKey;
  int64_t me = 0;
};

class KWPortalPage {
 public:
  virtual ~KWPortalPage() = default;
  // The page's screen (the page itself).
  virtual std::shared_ptr<platform::ui::ViewController> pageViewController() = 0;
  // The script module the page shows ("GameDetail").
  virtual std::string moduleName() const = 0;
  // Shows another game.
  virtual void resetWithGameID(uint32_t gameID) = 0;
  // The game a link to the portal names, and what shows that game and
  // page (it keeps a copy of the link: the stack opens it when its
  // navigation is subscribed, after the portal check).
  virtual uint32_t gameIDOfDeeplink(const KWPortalPageLink& link) const = 0;
  virtual std::function<void()> deeplinkOpener(const KWPortalPageLink& link) = 0;
  // The portal's tab bar as the script drew it; null before it has.
  virtual platform::ui::View* tabBarView() const = 0;
  // Sends whenever the tab bar's frame has changed: drawn (after a game
  // switch the page draws it anew, a moment after the switch), moved or
  // gone. What keeps clear of the bar follows it.
  virtual rx::Signal<rx::Unit> tabBarChanged() const = 0;
  // What a tap on the page's live entry does (the stack's live channel).
  virtual void setLiveEntryAction(std::function<void()> action) = 0;
};

class KWPortalPageMaker {
 public:
  virtual ~KWPortalPageMaker() = default;
  // The page of `gameID`; it tells `safeAreaInsetsChanged` when its
  // safe-area insets change (the stack owner's subject, which outlives it).
  virtual std::shared_ptr<KWPortalPage> makePortalPage(uint32_t gameID,
                                                       rx::Subject<rx::Unit> safeAreaInsetsChanged) = 0;
};

}  // namespace tolvan
