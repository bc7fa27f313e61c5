#pragma once
// The publisher's pages that the demo content links, written to be read by a
// person: the portal's news of both demo games ("/news/<game>/<n>", the
// game's news list "/news/<game>", the finals preview "/news/finals"), the
// pop-up banner's page ("/promo"), the terms, the privacy policy and the
// block policy that About links ("/terms", "/privacy", "/block-policy"), and
// the forums' pages ("/rules", "/schedule", "/topic/<forum>"). Each has a
// picture or two of the demo photographs and its own colours for a light
// and a dark screen. Every page is in the language the app asks for
// ("lang", which the app adds with the session key; English otherwise),
// and so is the newer forum's thread page (DemoForumV2ThreadPage). Answered on any host, as the other
// pages are; an unknown page is a page saying so (404), never JSON.

#include <string>

namespace devserver {

class DevServer;
struct HttpRequest;
struct HttpResponse;

class DemoSitePages {
 public:
  static void install(DevServer& server);
  // A whole page: the title, the body's HTML, and the shared look.
  static HttpResponse page(const std::string& title, const std::string& body, int status = 200,
                           const std::string& lang = "en");
  // The shipped language the request asks for ("lang"), "en" when none fits.
  static std::string languageOf(const HttpRequest& request);
};

}  // namespace devserver
