#pragma once
// The routes of the in-app web pages (shell/KWRoutes.h) that other features
// open: the web pages' module (web/module) registers them, and a caller
// navigates with the UI manager's `navigate(route, params)`.

#include <optional>
#include <string>

#include "hub/KWRoute.h"

namespace tolvan {

// The page screen itself, pushed as it is (no check of the address; also
// what a screen that embeds a page makes with KWRoutes::makeScreen).
// `addedSessionKey`: the address carries the session key already.
struct KWWebPageParams {
  std::string url;
  bool addedSessionKey = false;
  bool preferUIWebView = false;
  bool hideBar = false;
  // The address as the title until the page names itself.
  bool useURLAsFallbackTitle = true;
};
inline constexpr KWRoute<KWWebPageParams> kKWWebPageRoute{"web"};

// A game assistant's page (web/screens/KWGameAssistViewController: full
// screen under a black strip over the status bar, portrait, the address
// never its title), loaded with the address as given (the sites registry
// adds the session key where the page's site asks for it) and pushed with
// the bottom bar hidden; one value once it has appeared. The games' route
// (ports/KWGameRoutes.h) waits for the sign-on token and merges the
// assistant's parameters first.
struct KWWebAssistPageParams {
  std::string url;
};
inline constexpr KWRoute<KWWebAssistPageParams> kKWWebAssistPageRoute{"web/assistPage"};

// A link: the special-address check first (the app's deep links go to the
// deep-link manager; an address the sites registry or its "params" query
// turns into a deep-link request is handled as one; any scheme but http(s)
// is refused, never handed to the desktop), else the page with an empty
// title until the page's own. One value either way once done. The bridge's
// "open_link" gives `hideBar`.
struct KWWebLinkParams {
  std::string url;
  std::optional<bool> hideBar;
  bool preferUIWebView = false;
  bool addedSessionKey = false;
};
inline constexpr KWRoute<KWWebLinkParams> kKWWebLinkRoute{"web/link"};

// A chat link: the check, the session key where the sites registry asks for
// it, then the filter service's address around it ("web.linkFilterURL",
// always reached over https, with "p" "km", "url" the address and "lang" the hub's locale).
struct KWWebChatLinkParams {
  std::string url;
};
inline constexpr KWRoute<KWWebChatLinkParams> kKWWebChatLinkRoute{"web/chatLink"};

// A deep link's page: no check (it came from a deep link already); only an
// address of the web, else the wrong-param error.
struct KWWebDeeplinkPageParams {
  std::string url;
};
inline constexpr KWRoute<KWWebDeeplinkPageParams> kKWWebDeeplinkPageRoute{"web/deeplinkPage"};

// The page screen (the address as its title until the page's own) in a
// navigation controller of its own, presented over the front-most
// presented navigation controller, with no check: no back button, its close
// button dismisses it. One value, then completion, once the presentation
// has finished; without a screen in front, completion alone.
struct KWWebPresentParams {
  std::string url;
};
inline constexpr KWRoute<KWWebPresentParams> kKWWebPresentRoute{"web/present"};

// The VIP member page ("web.vipMemberURL") of region VN, opened as a link
// with the legacy engine preferred; in any other region the nil-result
// error, and nothing opens.
inline constexpr KWRoute<KWNoParams> kKWVipMemberRoute{"web/vipMember"};

}  // namespace tolvan
