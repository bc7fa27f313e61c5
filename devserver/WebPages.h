#pragma once
// The publisher's web pages that the app shows inside itself: the news page
// of demo2's chat link ("https://www.tolvan.test/news"), whose script sets
// the page's title through the bridge and shows whether the sign-on cookie
// and the session key came (never their values); its pull-to-refresh form
// ("?pulltorefresh=1", with a count of loads); a slow page (3 s); a broken
// page (500); "/links" with an app deep link, a mail link, a new-window link
// and a foreign frame that tries the bridge; the sign-on page "/ui/login";
// the support page of each region ("/<region>" on the support host); and the
// link filter service ("/go"), which forwards only to publisher addresses.
// Every page is answered whatever host the request names, as the other
// services are.

#include <memory>

namespace devserver {

class DevServer;

class WebPages {
 public:
  static constexpr const char* kNewsTitle = "Tolvan News";
  static void install(DevServer& server);
};

}  // namespace devserver
