/*
 * Registers fixed pages that all pass through document(), which sets a title and a body into one
 * shared frame and answers with status 200. The terms, privacy and conduct pages get a route for
 * each locale; the member page is the only one that looks at its request.
 */
#include "devserver/DemoWebDocuments.h"

#include <string>

#include "devserver/DevServer.h"
#include "devserver/HttpRouter.h"

namespace devserver {
namespace {

// Title and body go in as they stand, so callers pass finished HTML: "&middot;" shows as a dot,
// and a bare "<" would open a tag.
HttpResponse document(const std::string& title, const std::string& body) {
  std::string html =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
      title +
      "</title><style>body{font-family:sans-serif;margin:16px;background:#fdfdfd;color:#222}"
      "h1{font-size:22px}p,li{font-size:16px;line-height:1.5}.card{background:#fff3e0;border-radius:10px;"
      "padding:12px 16px;margin:12px 0}.gold{color:#b8860b;font-weight:bold}</style></head><body>" +
      body + "</body></html>";
  return HttpResponse::text(std::move(html), 200, "text/html; charset=utf-8");
}

std::string yesOrNo(bool yes) {
  return yes ? "yes" : "no";
}

}  // namespace

void DemoWebDocuments::install(DevServer& server) {
  auto& router = server.router();
  for (const char* locale : {"en", "vi", "th", "zh-TW"}) {
    const std::string suffix = std::string(locale) + ".html";
    // The pointer is captured by value and points to a string literal, so it stays valid after the
    // loop; a reference to the loop variable would not.
    router.get("/html/tos_" + suffix, [locale](const HttpRequest&) {
      return document(kTermsTitle, std::string("<h1>") + kTermsTitle + "</h1><p>Language: " + locale +
                                       "</p><ol><li>Be kind to other players.</li>"
                                       "<li>One account per person.</li>"
                                       "<li>Gifts bought with crystals cannot be refunded.</li></ol>");
    });
    router.get("/html/pp_" + suffix, [](const HttpRequest&) {
      return document(kPrivacyTitle, std::string("<h1>") + kPrivacyTitle +
                                         "</h1><p>We keep your messages on your devices and your "
                                         "profile on our servers, and share neither.</p>");
    });
    router.get("/html/br_" + suffix, [](const HttpRequest&) {
      return document("Conduct Rules", "<h1>Conduct Rules</h1><p>No cheating, no spam, no hate.</p>");
    });
  }
  router.get("/mobile", [](const HttpRequest& r) {
    const auto cookies = r.cookies();
    // The count comes first because at() throws for a missing cookie. An empty value counts as not
    // signed in, and any other shows "yes", as the value is compared with nothing.
    const bool cookie = cookies.count("sso_key") && !cookies.at("sso_key").empty();
    return document(kVipTitle, std::string("<h1>") + kVipTitle +
                                   "</h1><div class=\"card\"><p class=\"gold\">Gold member</p>"
                                   "<p>Points: 1,250 &middot; Next level at 2,000</p></div>"
                                   "<p>This month: double points on crystal top-ups.</p>"
                                   "<p>Signed in: " +
                                   yesOrNo(cookie) + "</p>");
  });
}

}  // namespace devserver
