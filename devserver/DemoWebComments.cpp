/*
 * Serves one fixed page whose script talks to the app through window.KWWebViewBridge. The script
 * waits for the bridge if it is not there yet, sends the title and the comment bar's request, then
 * ties every entry of its `requests` table to the button with the same id. A click builds the
 * message afresh and shows the reply as JSON. A new entry needs a button of that id, since a
 * missing element would stop the loop and leave the later buttons dead.
 */
#include "devserver/DemoWebComments.h"

#include <string>

#include "devserver/CommentService.h"
#include "devserver/DemoAccount.h"
#include "devserver/DevServer.h"
#include "devserver/HttpRouter.h"
#include "devserver/WebApiSupport.h"

namespace devserver {
namespace {

// Buttons at fixed places (44 points high from 160 down, 52 apart) so a
// finger finds them above the bar; the screenshot is a picture the page
// draws of its own headline.
constexpr const char* kDiscussPage = R"HTML(<!DOCTYPE html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width"><title>Tolvan Discussion</title>
<style>body{font-family:sans-serif;margin:16px;background:#f7f7fa;color:#222}h1{font-size:22px}
button{position:absolute;left:16px;right:16px;height:44px;font-size:16px;background:#e3f2fd;border:0;
border-radius:8px;text-align:left;padding-left:12px}#reply{position:absolute;left:16px;right:16px;top:100px;
font-size:14px}</style></head><body><h1>Who wins the finals?</h1><div id="reply"></div>
<button id="profile" style="top:160px">Aino's forum profile</button>
<button id="threads" style="top:212px">Aino's threads</button>
<button id="link" style="top:264px">Share this page</button>
<button id="picture" style="top:316px">Share a picture of the page</button>
<button id="hide" style="top:368px">Hide the comments</button>
<button id="show" style="top:420px">Show the comments</button>
<button id="news" style="top:472px">The news with its comments</button>
<script>
(function () {
  function picture() {
    var canvas = document.createElement('canvas');
    canvas.width = 320; canvas.height = 120;
    var g = canvas.getContext('2d');
    g.fillStyle = '#1565c0'; g.fillRect(0, 0, 320, 120);
    g.fillStyle = '#ffffff'; g.font = 'bold 22px sans-serif'; g.fillText('Who wins the finals?', 16, 68);
    return canvas.toDataURL('image/png');
  }
  var comments = {type: 'show_comments', object_id: 'OBJECT', share_url: location.origin + '/discuss',
                  forum_id: 101};
  var requests = {
    profile: function () { return {type: 'forum_v2_user_profile', uid: AINO}; },
    threads: function () {
      return {type: 'forum_v2_user_threadlist', forum_id: 701, user: {uid: AINO, name: 'Aino'}};
    },
    link: function () { return {type: 'share_url', share_url: location.origin + '/discuss', game_id: '7'}; },
    picture: function () { return {type: 'screenshot_share', game_id: 7, img_data: [picture()]}; },
    hide: function () { return {type: 'hide_comments'}; },
    show: function () { return comments; },
    news: function () {
      return {type: 'open_webview_with_comment_list', url: location.origin + '/news', object_id: 'OBJECT',
              share_url: location.origin + '/news', forum_id: 101};
    }
  };
  function show(text) { document.getElementById('reply').textContent = text; }
  function ready(f) {
    if (window.KWWebViewBridge) return f();
    document.addEventListener('KWWebViewBridgeReady', f);
  }
  ready(function () {
    var bridge = window.KWWebViewBridge;
    bridge.send({type: 'set_nav_state', title: 'Tolvan Discussion'});
    bridge.send(comments, function (reply) { show('comments: ' + JSON.stringify(reply)); });
    Object.keys(requests).forEach(function (id) {
      document.getElementById(id).addEventListener('click', function () {
        show(id + ': waiting');
        bridge.send(requests[id](), function (reply) { show(id + ': ' + JSON.stringify(reply)); });
      });
    });
  });
})();
</script></body></html>)HTML";

}  // namespace

void DemoWebComments::install(DevServer& server) {
  // The handler captures nothing and builds the page from constants on each request. The script
  // takes its share addresses from location.origin, so they follow the host the page was loaded
  // from and none has to be filled in here.
  server.router().get(kPath, [](const HttpRequest&) {
    // The word stands inside single quotes in the script, so the id arrives there as a string and
    // must hold no quote itself. It is replaced in two places, the comment bar's request and the
    // news page's.
    std::string html = replacedAll(kDiscussPage, "OBJECT", CommentService::kDemoObjectID);
    // This word stands without quotes, so the uid becomes a JavaScript number. The pass also runs
    // over the object id just put in, which therefore must not contain the word.
    html = replacedAll(html, "AINO", std::to_string(kDemo2UID));
    return HttpResponse::text(std::move(html), 200, "text/html; charset=utf-8");
  });
}

}  // namespace devserver
