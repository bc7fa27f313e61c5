/*
 * Seeds a forum thread with four posts and serves a page of buttons that send ready-made requests
 * about them over the script bridge. addDemoPosts writes the posts and two fixed answers into a
 * ForumV2Api, and install registers a GET route whose handler looks that API up again at each
 * load, so the two halves meet through the API's stored posts alone. The handler builds one JSON
 * request per button, keyed by the button's element id, and writes the set into the page's script.
 * A tap sends the request under its id, and the reply's text goes to the answer box and into the
 * navigation title.
 */
#include "devserver/DemoForumV2Replies.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/DemoAccount.h"
#include "devserver/DevServer.h"
#include "devserver/ForumV2Api.h"
#include "devserver/HttpRouter.h"

namespace devserver {
namespace {

using nlohmann::json;

constexpr uint64_t kDemoForumV2RepliesChidiUID = 10004;
constexpr uint64_t kDemoForumV2RepliesDagnyUID = 10005;

// Posts start undisliked and with an empty attachment array, so pageCopy can hand out the stored
// record without filling in fields.
json demoForumV2RepliesPost(uint64_t id, uint64_t uid, const std::string& name, const std::string& content,
                            int64_t floor, int64_t dislikes) {
  return {{"post_id", id},  {"uid", uid},        {"username", name},          {"content", content},
          {"floor", floor}, {"disliked", false}, {"dislike_count", dislikes}, {"attachments", json::array()}};
}

// The page's own copy of a post, as its script hands it to the app.
json pageCopy(const std::vector<json>& posts, uint64_t id) {
  // The first match wins, and a post without "post_id" counts as id 0. An id that is not there, as
  // when no forum API is installed, gives an empty object, so the page's requests can still be
  // built.
  for (const auto& p : posts)
    if (p.value("post_id", uint64_t{0}) == id) return p;
  return json::object();
}

// Quotes pass through unchanged, so the result fits element text but not an attribute value. Going
// character by character keeps the ampersand of an entity just written from being escaped a second
// time.
std::string demoForumV2RepliesHtml(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

// JSON inside a script element: "</" would end the element.
std::string scriptJSON(const json& value) {
  std::string text = value.dump();
  // The backslash goes between "<" and "/", and since JSON reads "\/" as "/", the script still
  // sees the same value. The search resumes at the slash, past the "<" just handled.
  for (size_t at = text.find("</"); at != std::string::npos; at = text.find("</", at + 2))
    text.insert(at + 1, "\\");
  return text;
}

// Buttons are 44px high and 52px apart, which leaves 8px between them: index 6 starts at 200 + 312
// = 512 and ends at 556, above the answer box at 574. An eighth button would overlap that box. The
// id and text go in unescaped, so they must be plain fixed strings.
std::string button(int index, const std::string& id, const std::string& text) {
  return "<button id=\"" + id + "\" style=\"top:" + std::to_string(200 + 52 * index) + "px\">" + text +
         "</button>";
}

}  // namespace

void DemoForumV2Replies::addDemoPosts(ForumV2Api& api, uint64_t demoUID) {
  api.putPost(kForumID, kThreadID,
              demoForumV2RepliesPost(kChidiPostID, kDemoForumV2RepliesChidiUID,
                                     demoUserName(kDemoForumV2RepliesChidiUID),
                                     "Who is up for the raid tonight?", 2, 2));
  api.putPost(kForumID, kThreadID,
              demoForumV2RepliesPost(kFailingReplyPostID, kDemoForumV2RepliesDagnyUID,
                                     demoUserName(kDemoForumV2RepliesDagnyUID),
                                     "Replies here fail on purpose", 3, 0));
  api.putPost(kForumID, kThreadID,
              demoForumV2RepliesPost(kOwnPostID, demoUID, demoUserName(demoUID), "My own post", 4, 1));
  api.putPost(
      kForumID, kThreadID,
      demoForumV2RepliesPost(kRefusedDislikePostID, kDemoForumV2RepliesDagnyUID,
                             demoUserName(kDemoForumV2RepliesDagnyUID), "Dislikes here are refused", 5, 0));
  // The failure is in the body: the status is 200, so a client has to look at "reply_id" to notice
  // it.
  api.setAnswer("POST", "/posts/" + std::to_string(kFailingReplyPostID) + "/replies", 200,
                json{{"reply_id", 0}});
  api.setAnswer("*", "/posts/" + std::to_string(kRefusedDislikePostID) + "/actions", 403,
                json{{"message", "error_user_no_permission"}});
}

void DemoForumV2Replies::install(DevServer& server) {
  // The handler keeps a reference to the server, which must therefore outlive the route.
  server.router().get(kPagePath, [&server](const HttpRequest&) {
    auto api = ForumV2Api::of(server);
    // Without a forum API the page still loads, with an empty list and empty post copies in its
    // requests.
    const auto posts = api ? api->posts(kForumID, kThreadID) : std::vector<json>{};
    std::string list;
    for (const auto& p : posts)
      list += "<p>" + demoForumV2RepliesHtml(p.value("username", "")) + ": " +
              demoForumV2RepliesHtml(p.value("content", "")) + " &middot; dislikes " +
              std::to_string(p.value("dislike_count", int64_t{0})) + "</p>";
    const json ids = {{"forum_id", kForumID}, {"thread_id", kThreadID}};
    // The keys double as element ids: the script calls getElementById with each one and attaches
    // the tap to the result. A key without a button would give null there and stop the script
    // before the remaining buttons are wired.
    json requests = {
        {"actions", {{"type", "forum_v2_post_action_alert"}, {"post", pageCopy(posts, kChidiPostID)}}},
        {"reply", {{"type", "forum_v2_create_reply"}, {"reply_to", pageCopy(posts, kChidiPostID)}}},
        {"failing", {{"type", "forum_v2_create_reply"}, {"reply_to", pageCopy(posts, kFailingReplyPostID)}}},
        {"refused",
         {{"type", "forum_v2_post_action_alert"}, {"post", pageCopy(posts, kRefusedDislikePostID)}}},
        {"own", {{"type", "forum_v2_post_action_alert"}, {"post", pageCopy(posts, kOwnPostID)}}}};
    // The edits a person finds on their own thread and post: the editor opens
    // on what the page shows.
    const auto thread = api ? api->thread(kForumID, kThreadID) : std::nullopt;
    json threadAttachments = thread ? thread->value("attachments", json::array()) : json::array();
    // Attachments may be stored as an array or as JSON text. Parsing with exceptions off turns bad
    // text into a discarded value, which the array check below replaces with an empty array.
    if (threadAttachments.is_string())
      threadAttachments = json::parse(threadAttachments.get<std::string>(), nullptr, false);
    if (!threadAttachments.is_array()) threadAttachments = json::array();
    requests["editThread"] = {{"type", "forum_v2_update_thread"},
                              {"payload",
                               {{"title", thread ? thread->value("title", "") : std::string()},
                                {"content", thread ? thread->value("content", "") : std::string()},
                                {"attachments", threadAttachments},
                                {"category", thread ? thread->value("category", 0) : 0}}}};
    // If the post is missing this is an empty object, and the payload below falls back to empty
    // content and no attachments.
    const json own = pageCopy(posts, kOwnPostID);
    requests["editPost"] = {
        {"type", "forum_v2_update_post"},
        {"post_id", kOwnPostID},
        {"payload",
         {{"content", own.value("content", "")}, {"attachments", own.value("attachments", json::array())}}}};
    // Adds the forum and thread ids at the top level of each request, beside "type" and not inside
    // "payload".
    for (auto& [key, r] : requests.items()) r.update(ids);
    const std::string script = R"(<script>
(function () {
  var requests = )" + scriptJSON(requests) +
                               R"(;
  function show(text) { document.getElementById('answer').textContent = text; }
  function ready(f) {
    if (window.KWWebViewBridge) return f();
    document.addEventListener('KWWebViewBridgeReady', f);
  }
  ready(function () {
    var bridge = window.KWWebViewBridge;
    bridge.send({type: 'set_nav_state', title: ')" +
                               std::string(kPageTitle) +
                               R"('});
    Object.keys(requests).forEach(function (id) {
      document.getElementById(id).addEventListener('click', function () {
        show(id + ': waiting');
        bridge.send(requests[id], function (reply) {
          var text = typeof reply === 'string' ? reply : JSON.stringify(reply);
          show(id + ': ' + text);
          bridge.send({type: 'set_nav_state', title: id + ' ' + text});
        });
      });
    });
  });
})();
</script>)";
    // The script comes last because it may run at once when the bridge is already there, and by
    // then the buttons and the answer box must have been parsed.
    const std::string body =
        "<h1>Raid night</h1>" + list + "<div id=\"answer\"></div>" +
        button(0, "actions", "Actions on Chidi's post") + button(1, "reply", "Reply to Chidi") +
        button(2, "failing", "Reply to Dagny (fails)") +
        button(3, "refused", "Actions on Dagny's post (dislike refused)") +
        button(4, "own", "Actions on my post") + button(5, "editThread", "Edit my thread") +
        button(6, "editPost", "Edit my post") + script;
    std::string page =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width\"><title>" +
        std::string(kPageTitle) +
        "</title><style>body{font-family:sans-serif;margin:16px;background:#f7f7fa;color:#222}"
        "h1{font-size:22px}p{font-size:13px;margin:4px 0}"
        "button{position:absolute;left:16px;right:16px;height:44px;font-size:16px;background:#e3f2fd;"
        "border:0;border-radius:8px;text-align:left;padding-left:12px}"
        "#answer{position:absolute;left:16px;right:16px;top:574px;font-size:12px;white-space:pre-wrap;"
        "word-break:break-all}</style></head><body>" +
        body + "</body></html>";
    return HttpResponse::text(std::move(page), 200, "text/html; charset=utf-8");
  });
}

}  // namespace devserver
