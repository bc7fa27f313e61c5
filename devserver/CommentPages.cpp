/*
 * Serves one HTML page at "/comments" whose buttons send script bridge requests about the demo
 * thread. The page is a fixed template with two placeholders, OBJECT and NEWEST, filled in again
 * on each request. The handler asks the comment service for the newest comment at that moment, so
 * a reload after a new comment or a deletion changes what the second button opens.
 */
#include "devserver/CommentPages.h"

#include <string>

#include "devserver/CommentService.h"
#include "devserver/DevServer.h"
#include "devserver/HttpRouter.h"
#include "devserver/WebApiSupport.h"

namespace devserver {
namespace {

// Buttons at fixed places (44 points high from 200 down, 52 apart) so a
// finger finds them; each reply shows under the title.
constexpr const char* kPage = R"HTML(<!DOCTYPE html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width"><title>Tolvan Thread</title>
<style>body{font-family:sans-serif;margin:16px;background:#f7f7fa;color:#222}h1{font-size:22px}
button{position:absolute;left:16px;right:16px;height:44px;font-size:16px;background:#e3f2fd;border:0;
border-radius:8px;text-align:left;padding-left:12px}#reply{position:absolute;left:16px;right:16px;top:120px;
font-size:14px}</style></head><body><h1>Tips for new players #45</h1><div id="reply"></div>
<button id="list" style="top:200px">Read the comments</button>
<button id="replies" style="top:252px">Read the replies of the newest comment</button>
<a id="discuss" href="/discuss" style="position:absolute;left:16px;right:16px;top:304px;height:44px;line-height:44px;padding-left:12px;background:#e3f2fd;border-radius:8px;text-decoration:none">Discuss it under the comment bar</a>
<script>
(function () {
  var requests = {
    list: {type: 'enter_comment_list', object_id: 'OBJECT', forum_id: 101},
    replies: {type: 'enter_comment_reply_list', object_id: 'OBJECT', comment_id: NEWEST}
  };
  function show(text) { document.getElementById('reply').textContent = text; }
  function ready(f) {
    if (window.KWWebViewBridge) return f();
    document.addEventListener('KWWebViewBridgeReady', f);
  }
  ready(function () {
    var bridge = window.KWWebViewBridge;
    bridge.send({type: 'set_nav_state', title: 'Tolvan Thread'});
    Object.keys(requests).forEach(function (id) {
      document.getElementById(id).addEventListener('click', function () {
        bridge.send(requests[id], function (reply) { show(id + ': ' + JSON.stringify(reply)); });
      });
    });
  });
})();
</script></body></html>)HTML";

}  // namespace

void CommentPages::install(DevServer& server) {
  // The route keeps this raw pointer and reads it on later requests, so the server must outlive
  // its router's handlers.
  auto* srv = &server;
  server.router().get("/comments", [srv](const HttpRequest&) {
    // Stays 0 when no comment service is found or the thread has no top-level comment left.
    uint64_t newest = 0;
    if (auto comments = CommentService::of(*srv))
      newest = comments->newestComment(CommentService::kDemoObjectID);
    // Replaces both uses of OBJECT, inside the script's quotes. The search is case-sensitive, so
    // the script's own "Object.keys" stays whole.
    std::string html = replacedAll(kPage, "OBJECT", CommentService::kDemoObjectID);
    // NEWEST stands without quotes in the script, so the id becomes a number there: 5024 gives
    // "comment_id: 5024".
    html = replacedAll(html, "NEWEST", std::to_string(newest));
    return HttpResponse::text(std::move(html), 200, "text/html; charset=utf-8");
  });
}

}  // namespace devserver
