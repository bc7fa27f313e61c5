/*
 * Serves the pages with which a client's web view is tried out: one whose buttons send requests
 * over the native bridge, and a group for caching and preloading. The handlers build their HTML
 * through one shared frame, and the scripts wait until the bridge object exists before they use
 * it. The load counter is the one state kept between requests; the static files depend only on the
 * path asked for.
 */
#include "devserver/WebBridgePages.h"

#include <atomic>
#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/HttpRouter.h"
#include "devserver/WebApiSupport.h"

namespace devserver {
namespace {

// Wraps a body in the common head and style. Status and type can be overridden because the cache
// page has to produce replies other than a plain 200 HTML page.
HttpResponse htmlPage(const std::string& title, const std::string& body, int status = 200,
                      const std::string& type = "text/html; charset=utf-8") {
  // Title and body go in unchanged, so callers pass finished markup. The style places buttons
  // absolutely and leaves their "top" to each button, while the reply text starts at 120, above
  // the first button at 200.
  std::string html =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
      title +
      "</title><style>body{font-family:sans-serif;margin:16px;background:#f7f7fa;color:#222}"
      "h1{font-size:22px}p{font-size:16px}"
      "button{position:absolute;left:16px;right:16px;height:44px;font-size:16px;background:#e3f2fd;"
      "border:0;border-radius:8px;text-align:left;padding-left:12px}"
      "#reply{position:absolute;left:16px;right:16px;top:120px;font-size:14px;white-space:pre-wrap}</style>"
      "</head><body>" +
      body + "</body></html>";
  return HttpResponse::text(std::move(html), status, type);
}

// Buttons at fixed places, so a finger finds them on every screen: 44
// points high from 200 down, 52 apart.
std::string webBridgePagesButton(int index, const std::string& id, const std::string& text) {
  // Button 0 sits at 200 and button 7 at 564, with 8 points between neighbours. Button 6, the
  // clip, lands at 512, the same y that the script gives in that request's "trigger_rect", so
  // moving it means changing both.
  return "<button id=\"" + id + "\" style=\"top:" + std::to_string(200 + 52 * index) + "px\">" + text +
         "</button>";
}

// Every button sends its request and shows the reply; the alert's buttons
// call the page's handlers, which show which was tapped.
constexpr const char* kBridgeScript = R"JS(
<script>
(function () {
  var requests = {
    share: {type: 'share_chat_text', content: 'Season finals start on Saturday!'},
    message: {type: 'send_msg_to_friend', friend_uid: 10002, text: 'Look at this!',
              screenshot_position: '0,0,320,180'},
    contacts: {type: 'contact_select', limit: 3},
    pickTwo: {type: 'contact_select', limit: 2, initial_uids: [10002]},
    check: {type: 'check_buddy', uid: 10002},
    add: {type: 'add_buddy', uid: 10007, msg: 'Hi from the news page'},
    alert: {type: 'show_alert', message: 'Follow the finals?',
            buttons: [{title: 'Later', handler: 'OnAlertLater'}, {title: 'Follow', handler: 'OnAlertFollow'}]},
    // The clip of the newer forum's thread 701/39, with its comments (DemoClipComments.h).
    video: {type: 'open_pip_player_comments', src_type: 'tolvan', forum_id: 701,
            comment_object_id: 'sg_7_forum_39',
            video_url: '{clipBase}/clip/finals/360.m3u8',
            trigger_rect: {x: 16, y: 512, width: 288, height: 44}},
    // The demo photograph, on loopback where the app reaches the devserver.
    picture: {type: 'open_image_modal', image_url: '{clipBase}/pictures/photo.jpg'}
  };
  function show(text) { document.getElementById('reply').textContent = text; }
  function ready(f) {
    if (window.KWWebViewBridge) return f();
    document.addEventListener('KWWebViewBridgeReady', f);
  }
  ready(function () {
    var bridge = window.KWWebViewBridge;
    bridge.send({type: 'set_nav_state', title: 'Tolvan Bridge'});
    Object.keys(requests).forEach(function (id) {
      document.getElementById(id).addEventListener('click', function () {
        show(id + ': waiting');
        bridge.send(requests[id], function (reply) {
          show(id + ': ' + JSON.stringify(reply));
          // The page names the picked buddies in its title.
          if (id === 'pickTwo' && reply && reply.selected_uids)
            bridge.send({type: 'set_nav_state', title: 'Picked ' + reply.selected_uids.join(' ')});
        });
      });
    });
    bridge.registerHandler('OnAlertLater', function (data, answer) { show('alert: Later'); answer({}); });
    bridge.registerHandler('OnAlertFollow', function (data, answer) {
      show('alert: Follow');
      bridge.send({type: 'set_nav_state', title: 'Following the finals'});
      answer({});
    });
  });
})();
</script>)JS";

// Reports the end of loading over the bridge with the page's own address. The bridge may appear
// before or after this script runs, so it is used at once if present and otherwise awaited through
// its ready event.
constexpr const char* kPreloadScript = R"JS(
<script>
(function () {
  function ready(f) {
    if (window.KWWebViewBridge) return f();
    document.addEventListener('KWWebViewBridgeReady', f);
  }
  ready(function () { window.KWWebViewBridge.send({type: 'end_loading', url: location.href}); });
})();
</script>)JS";

}  // namespace

void WebBridgePages::install(DevServer& server) {
  auto& router = server.router();

  // The server is captured by reference and must outlive the route. Its https port is asked for on
  // each request, not at installation, so the clip address follows the port in use at that time.
  router.get("/bridge", [&server](const HttpRequest&) {
    // The clip plays in the app, which reaches the devserver on loopback (the
    // page's own host is one only the web engine maps).
    const std::string clipBase = "https://127.0.0.1:" + std::to_string(server.port("https"));
    // The ids here must cover the keys of the script's request table. The script looks up an
    // element for each key, and a missing one would throw, leaving later buttons and the alert
    // handlers unconnected. The script comes last in the body so that the buttons and the picture
    // exist when it runs.
    std::string body = "<h1>Tolvan Bridge</h1><p>Ask the app from this page.</p><div id=\"reply\"></div>" +
                       webBridgePagesButton(0, "share", "Share the news in a chat") +
                       webBridgePagesButton(1, "message", "Send demo2 a screenshot") +
                       webBridgePagesButton(2, "contacts", "Pick contacts") +
                       webBridgePagesButton(3, "check", "Is demo2 a buddy?") +
                       webBridgePagesButton(4, "add", "Add a buddy") +
                       webBridgePagesButton(5, "alert", "A native alert") +
                       webBridgePagesButton(6, "video", "Play the finals clip") +
                       webBridgePagesButton(7, "pickTwo", "Pick two buddies with demo2") +
                       // A picture a tap opens full screen, beside the heading.
                       "<img id=\"picture\" src=\"/pictures/photo.jpg\" alt=\"\" "
                       "style=\"position:absolute;top:16px;right:16px;width:96px;height:64px\">" +
                       replacedAll(kBridgeScript, "{clipBase}", clipBase);
    return htmlPage(kBridgeTitle, body);
  });

  // A page whose body changes with every load; "status" and "type" change
  // the reply for the cache's store rules, "same" keeps the body.
  auto loads = std::make_shared<std::atomic<int>>(0);
  // The handler shares ownership of the counter, which therefore lives on after install returns.
  // It is atomic, so loads that overlap still get different numbers.
  router.get("/cache/page", [loads](const HttpRequest& r) {
    const auto query = r.queryParams();
    // Counts each request, including those with "same" or another status. After one plain load and
    // one with "same", the next plain load shows "load 3", so a test can tell how many requests
    // reached the server and how many a cache answered.
    const int count = ++*loads;
    int status = 200;
    if (query.count("status")) status = std::atoi(query.at("status").c_str());
    const std::string type = query.count("type") ? query.at("type") : "text/html; charset=utf-8";
    const std::string text = query.count("same") ? "the same" : "load " + std::to_string(count);
    // The sheet and the script are separate requests, so a copy read offline shows its band and
    // its marked title only if those files were kept as well.
    return htmlPage("Cached page",
                    "<link rel=\"stylesheet\" href=\"/cache/static/page.css\"><div id=\"kept\">Kept for "
                    "reading offline</div>"
                    "<h1>Cached page</h1><p id=\"load\">" +
                        text + "</p><script src=\"/cache/static/app.js\"></script>",
                    status, type);
  });
  router.get("/cache/moved", [](const HttpRequest&) { return HttpResponse::redirect("/cache/page"); });
  // The site's static files: a script that marks the title with its path,
  // and a sheet that puts a band across the page's top.
  router.get("/cache/static/*", [](const HttpRequest& r) {
    // The length test comes first because subtracting 4 from a shorter path would wrap around and
    // make compare throw. A path that does not end in ".css" is answered as a script.
    const bool sheet = r.path.size() > 4 && r.path.compare(r.path.size() - 4, 4, ".css") == 0;
    HttpResponse reply =
        sheet ? HttpResponse::text(
                    "#kept{position:absolute;top:0;left:0;right:0;height:40px;line-height:40px;"
                    "padding-left:16px;background:#0b6e4f;color:#fff;font-size:15px}"
                    "h1{margin-top:56px}",
                    200, "text/css; charset=utf-8")
              : HttpResponse::text("document.title = document.title + ' (" + r.path + ")';", 200,
                                   "application/javascript");
    // Any path containing "private" gets the header, for example "/cache/static/private.js", which
    // lets a test ask for a file that a shared cache must not store.
    if (r.path.find("private") != std::string::npos) reply.header("Cache-Control", "private");
    return reply;
  });
  router.get("/cache/preload", [](const HttpRequest&) {
    // The order of the scripts matters: app.js runs first and changes the title, and only then
    // does the inline script arrange the end-of-loading message. A client that acts on the message
    // thus finds the static script already applied.
    return htmlPage("Preloaded", "<h1>Preloaded</h1><script src=\"/cache/static/app.js\"></script>" +
                                     std::string(kPreloadScript));
  });
}

}  // namespace devserver
