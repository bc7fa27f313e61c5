/*
 * Serves small HTML pages for the app's web view, built on request from string pieces.
 * WebPages::install puts one handler per path on the server's router; a handler makes a body, in
 * two cases from row() links styled by kRowStyle, and webPagesPage wraps it in the shared head.
 * The news page carries kNewsScript, which talks to the app's bridge and calls back to
 * "/news/pulled". The only state the handlers keep between requests is the news page's load count.
 */
#include "devserver/WebPages.h"

#include <atomic>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/Faults.h"
#include "devserver/HttpRouter.h"

namespace devserver {
namespace {

// Title and body go into the markup unescaped, so callers pass finished HTML and must escape any
// text that could hold markup.
HttpResponse webPagesPage(const std::string& title, const std::string& body, int status = 200) {
  std::string html =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
      title +
      "</title><style>body{font-family:sans-serif;margin:16px;background:#f7f7fa;color:#222}"
      "h1{font-size:22px}p,li{font-size:16px;line-height:1.5}a{color:#1565c0}"
      ".ok{color:#2e7d32}.no{color:#c62828}iframe{width:100%;height:80px;border:1px solid #ccc}</style>"
      "</head><body>" +
      body + "</body></html>";
  return HttpResponse::text(std::move(html), status, "text/html; charset=utf-8");
}

std::string yesNo(bool yes) {
  return yes ? "<span class=\"ok\">received</span>" : "<span class=\"no\">missing</span>";
}

bool isPublisherAddress(const std::string& url) {
  const std::string prefix = "https://";
  if (url.rfind(prefix, 0) != 0) return false;
  const auto end = url.find_first_of("/?#:", prefix.size());
  std::string host =
      url.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size());
  for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string domain = "tolvan.test";
  return host == domain ||
         (host.size() > domain.size() + 1 &&
          host.compare(host.size() - domain.size() - 1, std::string::npos, "." + domain) == 0);
}

// The bridge script's part of the news page: the title through the bridge,
// pull to refresh turned on by the page, and its handler telling the server
// of each pull before it answers.
constexpr const char* kNewsScript = R"JS(
<script>
(function () {
  function ready(f) {
    if (window.KWWebViewBridge) return f();
    document.addEventListener('KWWebViewBridgeReady', f);
  }
  ready(function () {
    var bridge = window.KWWebViewBridge;
    bridge.send({type: 'set_nav_state', title: 'Tolvan News'}, function (reply) {
      document.getElementById('bridge').textContent = reply && reply.status === 'success' ? 'answered' : 'refused';
    });
    bridge.send({type: 'pull_to_refresh', enable: true});
    var pulls = 0;
    bridge.registerHandler('OnPullToRefresh', function (data, answer) {
      pulls += 1;
      document.getElementById('pulls').textContent = String(pulls);
      var done = function () { answer({refreshed: true}); };
      fetch('/news/pulled', {cache: 'no-store'}).then(done, done);
    });
  });
})();
</script>)JS";

// Rows at fixed places, so a finger finds them on every screen: 44 points
// high from 300 down, 56 apart.
std::string row(int index, const std::string& href, const std::string& text, const std::string& extra = "") {
  // Index 5, the last one used, gives 300 + 56 × 5 = 580 px. `extra` is pasted straight after the
  // closing quote of href, so it must begin with a space.
  return "<a class=\"row\" style=\"top:" + std::to_string(300 + 56 * index) + "px\" href=\"" + href + "\"" +
         extra + ">" + text + "</a>";
}

// A page that calls row() must put this in its body too: row() sets only the top, and without the
// absolute position that has no effect.
constexpr const char* kRowStyle =
    "<style>.row{position:absolute;left:16px;right:16px;height:44px;line-height:44px;padding-left:12px;"
    "background:#e3f2fd;border-radius:8px;text-decoration:none}</style>";

}  // namespace

void WebPages::install(DevServer& server) {
  auto& router = server.router();
  // Shared ownership, because the handler that counts lives on after install returns; atomic, so
  // that requests handled at the same time would each get their own number. The count starts anew
  // with each install.
  auto loads = std::make_shared<std::atomic<int>>(0);

  router.get("/news", [loads](const HttpRequest& r) {
    const auto cookies = r.cookies();
    const auto query = r.queryParams();
    // count() goes before at(), which throws for a missing key. An empty value is shown as
    // missing.
    const bool cookie = cookies.count("sso_key") && !cookies.at("sso_key").empty();
    const bool sessionKey = query.count("session_key") && !query.at("session_key").empty();
    // Raised before it is read, so the first load shows 1. The query "pulltorefresh=1" is not
    // looked at here: that form of the page gets the same body and counts as a load as well.
    const int count = ++*loads;
    std::string body = std::string(kRowStyle) +
                       "<h1>Tolvan News</h1>"
                       "<p>Season finals start on Saturday: eight teams, one trophy.</p>"
                       "<p>Sign-on cookie: " +
                       yesNo(cookie) + "<br>Session key: " + yesNo(sessionKey) +
                       "<br>Bridge: <span id=\"bridge\">waiting</span>"
                       "<br>Loads: <span id=\"loads\">" +
                       std::to_string(count) +
                       "</span>"
                       " &middot; Pulls: <span id=\"pulls\">0</span></p>" +
                       row(0, "/links", "More links") + row(1, "/broken", "A broken page") +
                       row(2, "/news?pulltorefresh=1", "Pull to refresh by address") +
                       row(3, "/slow", "A slow page") + row(4, "/bridge", "Ask the app from a page") +
                       row(5, "/comments", "A thread's comments") + std::string(kNewsScript);
    return webPagesPage("Tolvan News", body);
  });
  // Fetched by kNewsScript on each pull. The script answers the app whether this request succeeds
  // or fails, so a failure here does not leave the pull waiting.
  router.get("/news/pulled", [](const HttpRequest&) { return HttpResponse::json({{"pulled", true}}); });

  router.get("/slow", [](const HttpRequest&) {
    return webPagesPage("Slow", "<h1>Slow page</h1><p>It took a while.</p>");
  });
  // The three seconds come from the fault table, not from the handler. Method and path must stay
  // equal to those of the route above, or the page answers at once.
  server.faults().set("GET", "/slow", Fault::delayed(std::chrono::milliseconds(3000)));

  // The error status comes with a body of its own, so there is a page to show beside the 500.
  router.get("/broken", [](const HttpRequest&) {
    return webPagesPage("Server error", "<h1>500</h1><p>Something broke.</p>", 500);
  });

  router.get("/links", [](const HttpRequest&) {
    // Everything is placed by hand: the frame runs from 130 to about 210 px, the kept page's link
    // from 236 to 280, and the rows start at 300. A new element has to fit those gaps. "&amp;" in
    // the app link reaches the app as a plain "&" once the page is parsed. The script changes the
    // title when the frame reports that it has finished, which makes that moment visible outside
    // the page.
    const std::string body =
        std::string(kRowStyle) + "<h1>Links</h1>" +
        row(0, "tolvan://deeplink?type=luckydraw&amp;gameid=0", "Lucky draw (app link)", " id=\"deeplink\"") +
        row(1, "mailto:support@tolvan.test", "Mail support", " id=\"mail\"") +
        row(2, "/news", "News in a new window", " id=\"window\" target=\"_blank\"") +
        row(3, "/forumv2/post", "A forum post", " id=\"forumpost\"") +
        row(4, "https://member-vn.tolvan.test/mobile", "The VIP member page", " id=\"vip\"") +
        row(5, "https://sso.tolvan.test/html/tos_en.html", "Terms of Service", " id=\"terms\"") +
        // Above the rows, under the frame: a page the app keeps in its page
        // store, so it still opens when its server is down.
        "<a class=\"row\" style=\"top:236px\" href=\"/cache/page\" id=\"cached\">A page kept for reading"
        " offline</a>" +
        "<p style=\"position:absolute;top:80px\">A foreign frame:</p>"
        "<iframe style=\"position:absolute;top:130px;left:16px;width:300px;height:80px\""
        " src=\"https://ads.devserver.test/frame\"></iframe>"
        "<script>window.addEventListener('message', function (e) {"
        " if (e.data === 'frame-done') document.title = 'Links: frame done'; });</script>";
    return webPagesPage("Links", body);
  });

  // The foreign frame tries every way into the app's bridge it might know.
  router.get("/frame", [](const HttpRequest&) {
    // Each attempt has its own try, so one that throws does not stop the next. A name in `reached`
    // means that the call did not throw, not that the app obeyed it; obedience would show as the
    // title "Hijacked". The message to the parent comes last, after the result is written, and
    // "/links" waits for exactly that text.
    const std::string body =
        "<p id=\"result\">frame</p><script>"
        "var reached = [];"
        "try { if (window.tolvanPostMessage) { window.tolvanPostMessage('bridge', {messageId: 'f1', data:"
        " '{\"type\":\"set_nav_state\",\"title\":\"Hijacked\"}'}); reached.push('poster'); } } catch (e) {}"
        "try { window.webkit.messageHandlers.bridge.postMessage({messageId: 'f2', data:"
        " '{\"type\":\"set_nav_state\",\"title\":\"Hijacked\"}'}); reached.push('handler'); } catch (e) {}"
        "try { if (window.KWWebViewBridge) { window.KWWebViewBridge.send({type: 'set_nav_state', title: "
        "'Hijacked'});"
        " reached.push('bridge'); } } catch (e) {}"
        "document.getElementById('result').textContent = 'frame reached: ' + (reached.join(',') || "
        "'nothing');"
        "parent.postMessage('frame-done', '*');"
        "</script>";
    return webPagesPage("Frame", body);
  });

  router.get("/ui/login", [](const HttpRequest& r) {
    const auto cookies = r.cookies();
    // Tests only that the cookie came with some value; this chooses the sentence on the page and
    // nothing else.
    const bool cookie = cookies.count("sso_key") && !cookies.at("sso_key").empty();
    return webPagesPage("Sign in", std::string("<h1>Tolvan account</h1><p>") +
                                       (cookie ? "You are signed in." : "Please sign in.") + "</p>");
  });

  for (const char* region : {"SG", "TW", "MY", "PH", "VN"}) {
    // The captured pointer refers to a string literal, which lasts as long as the program, so the
    // handler may keep it after the loop ends.
    router.get(std::string("/") + region, [region](const HttpRequest&) {
      return webPagesPage("Support", std::string("<h1>Tolvan Support (") + region +
                                         ")</h1><p>Tell us what went wrong and we will get back to you.</p>");
    });
  }

  router.get("/go", [](const HttpRequest& r) {
    const auto query = r.queryParams();
    auto url = query.find("url");
    // "p" must be present, but its value is not read. The end() test stands before the use of
    // url->second, which would be undefined for a missing "url". A refusal is a readable page with
    // status 400, not a redirect.
    if (query.count("p") == 0 || url == query.end() || !isPublisherAddress(url->second))
      return webPagesPage("Link refused", "<h1>Link refused</h1><p>This address is not one of ours.</p>",
                          400);
    return HttpResponse::redirect(url->second);
  });
}

}  // namespace devserver
