#pragma once
// The web pages' routes (web/screens/KWWebRoutes.h): the page screen, a
// link after the special-address check, a chat link inside the filter
// service, a deep link's page, the page presented in a navigation
// controller of its own and the VIP member page.

#include <memory>
#include <string>

namespace tolvan {

class KWClientStream;
class KWRoutes;

void kwAddWebRoutes(KWRoutes& routes, const std::weak_ptr<KWClientStream>& hub);
// The routes over the page screen alone (every one but kKWWebPageRoute),
// which open the page through its route.
void kwAddWebLinkRoutes(KWRoutes& routes, const std::weak_ptr<KWClientStream>& hub);

// The filter service's address around `url` ("web.linkFilterURL" with "p"
// "km", "url" and "lang" when the hub has a locale).
std::string kwWebFilterServiceURL(const std::string& url, const std::optional<std::string>& locale);

}  // namespace tolvan
