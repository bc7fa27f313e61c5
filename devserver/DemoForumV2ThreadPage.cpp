/*
 * Renders a forum thread as a full HTML page and also renders its poll and like button on their
 * own, so that a vote or a like can replace just that part. The GET handler reads the thread as
 * the viewer sees it, its posts and their replies, and passes them to html, which calls likeHTML
 * and pollHTML and embeds a JSON object for the page's script. The script takes ids, texts and
 * post copies from that object, posts votes and likes to this server, and sends replies, dialogs
 * and mentions to the app's bridge. The rendering functions keep no state: what they show comes
 * from their arguments, the current time and the word tables.
 */
#include "devserver/DemoForumV2ThreadPage.h"

#include <cctype>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/DemoForumV2PageWords.h"
#include "devserver/DemoForumV2ThreadActions.h"
#include "devserver/DemoSitePages.h"
#include "devserver/DevServer.h"
#include "devserver/ForumV2Api.h"
#include "devserver/HtmlText.h"
#include "devserver/HttpRouter.h"
#include "devserver/WebApiSupport.h"
#include "platform/foundation/JSONNumbers.h"

namespace devserver {
namespace {

using nlohmann::json;

constexpr const char* kDemoForumV2ThreadPagePictures = "https://forum-pictures.tolvan.test/thumb/";

// Element text: the shared escaping, and a line break kept as one on the page.
std::string demoForumV2ThreadPageEscaped(const std::string& text) {
  // Escaping has to come first, or the line break tags put in here would be escaped too and appear
  // as text.
  return replacedAll(escapeHTML(text), "\n", "<br>");
}

// A missing key or a value of another type gives an empty string instead of an exception, so
// malformed posts still render.
std::string demoForumV2ThreadPageText(const json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only web addresses reach the page: a posted attachment never puts script or
// a local file into it.
bool demoForumV2ThreadPageIsWebAddress(const std::string& url) {
  // rfind from position 0 is a prefix test. It is case-sensitive, so a scheme in capitals does not
  // pass.
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

// One attachment as the page shows it; empty for a kind it does not show
// (a topic tag) or an address that is no web address.
std::string demoForumV2ThreadPageAttachment(const json& a, const std::string& host) {
  if (!a.is_object()) return "";
  const std::string type = demoForumV2ThreadPageText(a, "type");
  std::string image = demoForumV2ThreadPageText(a, "image_url");
  // A picture under the known prefix is pointed at the host the page was requested from, keeping
  // the rest of its path. With an empty host the address stays as posted. The web address check
  // below sees the rewritten form.
  if (!host.empty() && image.rfind(kDemoForumV2ThreadPagePictures, 0) == 0)
    image = "https://" + host + "/thumb/" + image.substr(std::string(kDemoForumV2ThreadPagePictures).size());
  const std::string link = demoForumV2ThreadPageText(a, "link_url");
  if (type == "image" && demoForumV2ThreadPageIsWebAddress(image))
    return "<img class=\"attachment\" src=\"" + demoForumV2ThreadPageEscaped(image) + "\">";
  if (type == "link" && demoForumV2ThreadPageIsWebAddress(link))
    return "<p><a href=\"" + demoForumV2ThreadPageEscaped(link) + "\">" + demoForumV2ThreadPageEscaped(link) +
           "</a></p>";
  // A mention: the name, a link the page's script turns into the app's
  // request for that person's forum profile.
  if (type == "tag" && a.contains("uid") && a["uid"].is_number_unsigned()) {
    std::string name = demoForumV2ThreadPageText(a, "display_name");
    // With uid 7, an empty name becomes "@7", "Ann" becomes "@Ann" and "@Ann" stays. The empty
    // case must be handled before front(), which needs at least one character.
    if (name.empty()) name = "@" + std::to_string(a["uid"].get<uint64_t>());
    if (name.front() != '@') name = "@" + name;
    return "<a class=\"mention\" href=\"#\" data-uid=\"" + std::to_string(a["uid"].get<uint64_t>()) + "\">" +
           demoForumV2ThreadPageEscaped(name) + "</a>";
  }
  // The poll has its own part of the page (pollHTML).
  return "";
}

// The page's script: the comment bar asked for at load, the taps on the
// like, reply and poll buttons, on a post's buttons and on a mention.
constexpr const char* kDemoForumV2ThreadPageScript = R"JS(<script>
(function () {
  var page = window.forumV2Page;
  function bridge() { return window.KWWebViewBridge; }
  function ready(f) {
    if (bridge()) return f();
    document.addEventListener('KWWebViewBridgeReady', f);
  }
  function parsed(reply) {
    if (typeof reply !== 'string') return reply || {};
    try { return JSON.parse(reply); } catch (e) { return {}; }
  }
  function note(text) { document.getElementById('note').textContent = text; }
  function swap(id, html) {
    var old = document.getElementById(id), box = document.createElement('div');
    box.innerHTML = html;
    if (old && box.firstElementChild) old.parentNode.replaceChild(box.firstElementChild, old);
  }
  // A vote or a like: this server takes it and answers with the part of the
  // page it changed; a guest is asked to sign in.
  function send(path, body, id) {
    var x = new XMLHttpRequest();
    body.f = page.forum;
    body.t = page.thread;
    x.open('POST', path + '?lang=' + encodeURIComponent(page.lang));
    x.setRequestHeader('Content-Type', 'application/json');
    x.onload = function () {
      var a = parsed(x.responseText);
      if (x.status === 200 && a.html) { note(''); return swap(id, a.html); }
      if (x.status === 401 && bridge()) return bridge().send({type: 'show_login'});
      note(a.text || page.texts.failed);
    };
    x.onerror = function () { note(page.texts.failed); };
    x.send(JSON.stringify(body));
  }
  // The app's editors and dialogs; the page loads again with what they sent.
  function ask(request, sent) {
    if (!bridge()) return;
    request.forum_id = page.forum;
    request.thread_id = page.thread;
    bridge().send(request, function (reply) { if (sent(parsed(reply))) location.reload(); });
  }
  function succeeded(r) { return r.status === 'success'; }
  document.addEventListener('click', function (e) {
    var t = e.target.closest ? e.target.closest('[data-act],a.mention') : null;
    if (!t) return;
    e.preventDefault();
    var act = t.getAttribute('data-act'), post = page.posts[t.getAttribute('data-post')];
    if (!act) {
      if (bridge()) bridge().send({type: 'forum_v2_user_profile', uid: parseInt(t.getAttribute('data-uid'), 10)});
    } else if (act === 'option') {
      var id = parseInt(t.getAttribute('data-option'), 10);
      if (document.getElementById('poll').getAttribute('data-multiple') === '1') t.classList.toggle('picked');
      else send('/article/vote', {option_ids: [id]}, 'poll');
    } else if (act === 'cast') {
      var ids = [];
      document.querySelectorAll('#poll .option.picked').forEach(function (o) {
        ids.push(parseInt(o.getAttribute('data-option'), 10));
      });
      if (!ids.length) return note(page.texts.pick);
      send('/article/vote', {option_ids: ids}, 'poll');
    } else if (act === 'like') {
      send('/article/like', {like: t.getAttribute('data-liked') !== '1'}, 'like');
    } else if (act === 'reply') {
      ask({type: 'forum_v2_create_post'}, function (r) { return !!r.post_id; });
    } else if (act === 'post-reply' && post) {
      ask({type: 'forum_v2_create_reply', reply_to: post}, succeeded);
    } else if (act === 'post-more' && post) {
      ask({type: 'forum_v2_post_action_alert', post: post}, succeeded);
    }
  });
  ready(function () {
    bridge().send({type: 'show_comments', object_id: page.object, share_url: location.href,
                   forum_id: page.forum});
  });
})();
</script>)JS";

// The page's end keeps room to scroll its last post clear of the comment
// bar the app lays under it.
constexpr const char* kDemoForumV2ThreadPageStyle =
    "*{box-sizing:border-box}"
    "body{font-family:sans-serif;margin:0;padding:16px 16px 96px;background:#fff;color:#222;font-size:16px;"
    "line-height:1.45}"
    "h1{margin:0;height:56px;font-size:22px;line-height:28px;overflow:hidden;display:-webkit-box;"
    "-webkit-line-clamp:2;-webkit-box-orient:vertical}"
    ".byline{margin:4px 0 0;height:20px;font-size:13px;line-height:20px;color:#888;white-space:nowrap;"
    "overflow:hidden;text-overflow:ellipsis}"
    ".actions{display:flex;gap:8px;margin-top:12px;height:40px}"
    ".actions button{flex:1;height:40px;margin:0;border:0;border-radius:20px;background:#eef2f7;"
    "color:#234;font-size:15px}"
    "#like.liked{background:#ffe3e3;color:#c62828}"
    ".poll{margin-top:16px}"
    ".poll-head{margin:0;height:24px;font-size:13px;line-height:24px;color:#666;font-weight:bold}"
    ".option{display:block;position:relative;width:100%;height:44px;margin:8px 0 0;padding:0 12px;"
    "border:1px solid #cfd8e3;border-radius:8px;background:#f7f9fc;text-align:left;font-size:15px;"
    "line-height:42px;overflow:hidden;color:#222}"
    ".option .bar{position:absolute;left:0;top:0;bottom:0;background:#dbe9fb}"
    ".option .text,.option .count{position:relative}"
    ".option .count{float:right;color:#456}"
    ".option.chosen{border-color:#1e88e5;font-weight:bold}"
    ".option.picked{border-color:#1e88e5;background:#e3f2fd}"
    ".cast{display:block;width:100%;height:40px;margin:8px 0 0;border:0;border-radius:20px;"
    "background:#1e88e5;color:#fff;font-size:15px}"
    ".poll-foot{margin:8px 0 0;font-size:13px;color:#666}"
    "#note{margin:8px 0 0;color:#c62828;font-size:13px}"
    "img{display:block;width:100%;margin:12px 0;border-radius:6px;background:#222}"
    ".mention{color:#1e88e5;text-decoration:none}"
    ".posts{list-style:none;padding:0;margin:24px 0 0;border-top:1px solid #e5e8ec}"
    ".post{padding:12px 0;border-bottom:1px solid #e5e8ec}"
    ".post .author{color:#888;font-size:13px}"
    ".post .floor{float:right;color:#aaa;font-size:12px}"
    ".post p{margin:4px 0}"
    ".replies{margin:6px 0 0 4px;padding:0 0 0 10px;border-left:2px solid #e5e8ec;font-size:14px;"
    "color:#444;list-style:none}"
    ".post-actions button{margin:4px 16px 0 0;padding:4px 0;border:0;background:none;color:#1e88e5;"
    "font-size:14px}";

// JSON inside a script element: "</" would end the element.
std::string demoForumV2ThreadPageScriptJSON(const json& value) {
  std::string text = value.dump();
  // Post contents end up in this JSON, so a post that quotes a closing script tag would otherwise
  // cut the page's script short. The added backslash is a legal JSON escape and disappears when
  // the script is read.
  for (size_t at = text.find("</"); at != std::string::npos; at = text.find("</", at + 2))
    text.insert(at + 1, "\\");
  return text;
}

// A time of the forum (seconds since 1970) as the page shows it, in UTC.
std::string demoForumV2ThreadPageTime(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  // gmtime_r fills the caller's own struct, so concurrent requests do not share a buffer. It fails
  // when the year does not fit, and the byline then has no time.
  if (!gmtime_r(&t, &parts)) return "";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
  return text;
}

// The thread's attachments in their JSON form (posted threads hold the
// editor's JSON text).
json demoForumV2ThreadPageAttachments(const json& thread) {
  json list = thread.contains("attachments") ? thread["attachments"] : json::array();
  // Text that does not parse becomes a discarded value instead of an exception, and the next line
  // turns that, like other non-arrays, into an empty array. Callers can loop over the result
  // without checking it.
  if (list.is_string()) list = json::parse(list.get<std::string>(), nullptr, false);
  return list.is_array() ? list : json::array();
}

// A post as the page hands it to the app (the bridge's post record).
json demoForumV2ThreadPagePostCopy(const json& post) {
  // Missing numbers become 0 and missing texts become empty, so the app receives the full set of
  // fields. The avatar address is derived from the uid and not read from the post.
  const uint64_t uid = platform::jsonIntegerAt<uint64_t>(post, "uid").value_or(0);
  return {{"post_id", platform::jsonIntegerAt<uint64_t>(post, "post_id").value_or(0)},
          {"content", demoForumV2ThreadPageText(post, "content")},
          {"attachments", demoForumV2ThreadPageAttachments(post)},
          {"username", demoForumV2ThreadPageText(post, "username")},
          {"avatar_url", "https://avatar.tolvan.test/" + std::to_string(uid) + ".png"},
          {"dislike_count", platform::jsonIntegerAt<int64_t>(post, "dislike_count").value_or(0)},
          {"disliked", post.value("disliked", false)},
          {"uid", uid},
          {"floor", platform::jsonIntegerAt<int64_t>(post, "floor").value_or(0)}};
}

// Renders one list item: author, floor, text, nested replies and the two buttons. The replies are
// shown as text, without buttons of their own.
std::string demoForumV2ThreadPagePost(const json& post, const std::vector<json>& replies,
                                      const DemoForumV2PageWords& words) {
  const uint64_t id = platform::jsonIntegerAt<uint64_t>(post, "post_id").value_or(0);
  const int64_t floor = platform::jsonIntegerAt<int64_t>(post, "floor").value_or(0);
  const int64_t dislikes = platform::jsonIntegerAt<int64_t>(post, "dislike_count").value_or(0);
  std::string html = "<li class=\"post\"><span class=\"author\">" +
                     demoForumV2ThreadPageEscaped(demoForumV2ThreadPageText(post, "username")) + "</span>";
  // A missing floor reads as 0 and is not shown.
  if (floor > 0) html += "<span class=\"floor\">#" + std::to_string(floor) + "</span>";
  html += "<p>" + demoForumV2ThreadPageEscaped(demoForumV2ThreadPageText(post, "content")) + "</p>";
  // Without this check a post with no replies would get an empty list with its border and margin.
  if (!replies.empty()) {
    html += "<ul class=\"replies\">";
    for (const auto& r : replies)
      html += "<li><b>" + demoForumV2ThreadPageEscaped(demoForumV2ThreadPageText(r, "username")) + "</b> " +
              demoForumV2ThreadPageEscaped(demoForumV2ThreadPageText(r, "content")) + "</li>";
    html += "</ul>";
  }
  // The script uses this value to look the post up in the page's "posts" object, so it must be the
  // same id html uses as the key there. A button whose id is not found does nothing.
  const std::string at = " data-post=\"" + std::to_string(id) + "\"";
  html += "<div class=\"post-actions\"><button data-act=\"post-reply\"" + at + ">" +
          demoForumV2ThreadPageEscaped(words.reply) + "</button>";
  if (dislikes > 0) html += "<span class=\"author\">&#x1F44E; " + std::to_string(dislikes) + "</span> ";
  html += "<button data-act=\"post-more\"" + at + " aria-label=\"" +
          demoForumV2ThreadPageEscaped(words.more) + "\">&#x22EF;</button></div></li>";
  return html;
}

// The comment object of a thread: the demo's forums are numbered after their
// games (701 is game 7's), in the region the page's host names
// ("forumv2.<region>.tolvan.test").
std::string demoForumV2ThreadPageCommentObject(const std::string& host, uint64_t forumID, uint64_t threadID) {
  // Used whenever the host names no region, as with a bare IP address.
  std::string region = "sg";
  const std::string prefix = "forumv2.";
  if (host.rfind(prefix, 0) == 0) {
    const size_t dot = host.find('.', prefix.size());
    // For a host starting "forumv2.my." the second dot is at 10 and the part is "my". Without a
    // second dot the part is empty and fails the length test, so the default stays.
    const std::string part = host.substr(prefix.size(), dot == std::string::npos ? 0 : dot - prefix.size());
    // isalpha is undefined for negative values, which a plain char can hold, so the characters are
    // cast first.
    if (part.size() == 2 && std::isalpha(static_cast<unsigned char>(part[0])) &&
        std::isalpha(static_cast<unsigned char>(part[1])))
      region = part;
  }
  // Integer division drops the last two digits: forum 701 and thread 1 in the default region give
  // "sg_7_forum_1".
  return region + "_" + std::to_string(forumID / 100) + "_forum_" + std::to_string(threadID);
}

}  // namespace

// Returns an empty string for a thread without a poll. Otherwise the poll takes one of two forms:
// buttons while it runs and the viewer has not voted, or rows with counts once it has ended or
// they have. The thread must have been read for the viewer, or their vote goes unnoticed.
std::string DemoForumV2ThreadPage::pollHTML(const json& thread, const std::string& lang) {
  const auto& words = demoForumV2PageWords(lang);
  json poll;
  // The first vote attachment with an options array is the poll; later ones are not shown.
  for (const auto& a : demoForumV2ThreadPageAttachments(thread))
    if (a.is_object() && demoForumV2ThreadPageText(a, "type") == "vote" && a.contains("options") &&
        a["options"].is_array()) {
      poll = a;
      break;
    }
  if (poll.is_null()) return "";
  // A thread may carry no result, for example before its first vote. An empty object then makes
  // the lookups below give no choices and zero counts.
  const json result = thread.contains("vote_result") && thread["vote_result"].is_object()
                          ? thread["vote_result"]
                          : json::object();
  // Holds the viewer's own choices. A non-empty set is the sign used below that this person has
  // voted.
  std::set<uint32_t> chosen;
  if (result.contains("user_option_ids") && result["user_option_ids"].is_array())
    for (const auto& id : result["user_option_ids"])
      if (auto v = platform::jsonInteger<uint32_t>(id)) chosen.insert(*v);
  std::map<uint32_t, uint64_t> counts;
  if (result.contains("option_stats") && result["option_stats"].is_array())
    for (const auto& stat : result["option_stats"])
      if (auto id = platform::jsonIntegerAt<uint32_t>(stat, "option_id"))
        counts[*id] = platform::jsonIntegerAt<uint64_t>(stat, "voted_count").value_or(0);
  const uint64_t voters = platform::jsonIntegerAt<uint64_t>(result, "voted_uids_count").value_or(0);
  const int64_t created = platform::jsonIntegerAt<int64_t>(thread, "create_time").value_or(0);
  const int64_t period = platform::jsonIntegerAt<int64_t>(poll, "valid_period").value_or(0);
  // A poll created 60 seconds ago with a period of 86400 has 86340 seconds left. At exactly 0 it
  // has ended, and a missing or zero period also counts as ended.
  const int64_t left = created + period - webApiNow();
  const bool open = period > 0 && left > 0;
  const bool several = poll.value("multiple_choice", false);
  const bool results = !open || !chosen.empty();
  uint64_t votes = 0;
  // The shares are taken from votes, not voters: one person choosing two options gives two votes
  // and 50% for each of them.
  for (const auto& [id, n] : counts) votes += n;

  // The script replaces the element with id "poll" by the first element of a vote's answer, so the
  // whole poll has to stay inside this one section. It reads data-multiple to decide whether a tap
  // votes or just marks an option.
  std::string html = std::string("<section id=\"poll\" class=\"poll\" data-multiple=\"") +
                     (several ? "1" : "0") + "\"><p class=\"poll-head\">" +
                     demoForumV2ThreadPageEscaped(words.poll) + " &middot; " +
                     demoForumV2ThreadPageEscaped(several ? words.chooseSeveral : words.chooseOne) + "</p>";
  for (const auto& option : poll["options"]) {
    if (!option.is_object()) continue;
    const auto id = platform::jsonIntegerAt<uint32_t>(option, "option_id");
    const std::string text = demoForumV2ThreadPageEscaped(demoForumV2ThreadPageText(option, "content"));
    // An option without a readable id cannot be voted for, so it appears as a plain row with a
    // count of 0 even while the others are buttons.
    if (!results && id) {
      html += "<button class=\"option\" data-act=\"option\" data-option=\"" + std::to_string(*id) +
              "\"><span class=\"text\">" + text + "</span></button>";
      continue;
    }
    // An option that has no entry in the stats has no votes yet.
    const uint64_t n = id && counts.count(*id) ? counts[*id] : 0;
    // Adding half the divisor rounds to the nearest whole: 1 of 3 votes gives (100 + 1) / 3 = 33
    // and 2 of 3 gives (200 + 1) / 3 = 67. Rounded shares need not add up to 100, since three
    // equal options show 33 each. With no votes the division is skipped.
    const uint64_t percent = votes ? (n * 100 + votes / 2) / votes : 0;
    html += std::string("<div class=\"option") + (id && chosen.count(*id) ? " chosen" : "") +
            "\"><span class=\"bar\" style=\"width:" + std::to_string(percent) +
            "%\"></span><span class=\"text\">" + text + (id && chosen.count(*id) ? " &#x2713;" : "") +
            "</span><span class=\"count\">" + std::to_string(n) + " &middot; " + std::to_string(percent) +
            "%</span></div>";
  }
  // A single-choice poll votes on the tap itself, so this button appears just for multiple choice,
  // where the script gathers the marked options and sends them together.
  if (!results && several)
    html +=
        "<button class=\"cast\" data-act=\"cast\">" + demoForumV2ThreadPageEscaped(words.vote) + "</button>";
  html += "<p class=\"poll-foot\">" +
          demoForumV2ThreadPageEscaped(demoForumV2PageCount(lang, words.voters, voters)) + " &middot; ";
  if (!open)
    html += demoForumV2ThreadPageEscaped(words.ended);
  else
    html += demoForumV2ThreadPageEscaped(
        demoForumV2PageCount(lang, words.endsInDays, static_cast<uint64_t>((left + 86399) / 86400)));
  if (!chosen.empty()) html += " &middot; " + demoForumV2ThreadPageEscaped(words.youVoted);
  return html + "</p></section>";
}

// "liked" describes the person the thread was read for, while the count covers everybody. A thread
// without stats shows as not liked, with 0.
std::string DemoForumV2ThreadPage::likeHTML(const json& thread, const std::string& lang) {
  const auto& words = demoForumV2PageWords(lang);
  const json stats =
      thread.contains("stats") && thread["stats"].is_object() ? thread["stats"] : json::object();
  const bool liked = stats.value("liked", false);
  const uint64_t likes = platform::jsonIntegerAt<uint64_t>(stats, "like_count").value_or(0);
  // data-liked holds the present state, and the script sends its opposite on a tap. The id and the
  // single outer element let the answer to a like replace this button in place.
  return std::string("<button id=\"like\" data-act=\"like\" data-liked=\"") +
         (liked ? "1\" class=\"liked\">&#x2665; " + demoForumV2ThreadPageEscaped(words.liked)
                : "0\">&#x2661; " + demoForumV2ThreadPageEscaped(words.like)) +
         " &middot; " + std::to_string(likes) + "</button>";
}

// Attachments are rendered first, then the text is scanned and they are put where it names them,
// then the posts are added. The host decides picture addresses and the comment object's region,
// and an empty one is accepted.
std::string DemoForumV2ThreadPage::html(const json& thread, const std::string& host,
                                        const std::vector<json>& posts,
                                        const std::vector<std::vector<json>>& replies, uint64_t forumID,
                                        const std::string& lang) {
  const auto& words = demoForumV2PageWords(lang);
  const std::string title = demoForumV2ThreadPageText(thread, "title");
  const auto author = thread.find("author");
  const std::string name =
      author != thread.end() && author->is_object() ? demoForumV2ThreadPageText(*author, "name") : "";
  const uint64_t threadID = platform::jsonIntegerAt<uint64_t>(thread, "thread_id").value_or(0);
  std::vector<std::string> attachments;
  // An attachment that is not shown still takes up an entry, an empty string, so the positions
  // keep matching the numbers in the text.
  for (const auto& a : demoForumV2ThreadPageAttachments(thread))
    attachments.push_back(demoForumV2ThreadPageAttachment(a, host));
  std::vector<bool> placed(attachments.size(), false);
  // The text as the editor wrote it: "{{n}}" stands where attachment n goes,
  // "\{" and "\}" are braces of the text itself.
  const std::string content = demoForumV2ThreadPageText(thread, "content");
  std::string body;
  for (size_t i = 0; i < content.size(); ++i) {
    // The backslash is dropped and the brace is written as it is, so an escaped brace cannot start
    // a placeholder. A backslash before another character is ordinary text.
    if (content[i] == '\\' && i + 1 < content.size() && (content[i + 1] == '{' || content[i + 1] == '}')) {
      body += content[++i];
      continue;
    }
    if (content.compare(i, 2, "{{") == 0) {
      const size_t close = content.find("}}", i + 2);
      // The number between the braces counts from 0. When the closing braces are missing, or what
      // stands between them is not a decimal number, the index is empty and the braces are printed
      // as text.
      const auto index = close == std::string::npos
                             ? std::nullopt
                             : platform::decimalUInt64(content.substr(i + 2, close - i - 2));
      // A number past the last attachment is left as text too. The same attachment may be named
      // twice and then appears twice.
      if (index && *index < attachments.size()) {
        body += attachments[*index];
        placed[*index] = true;
        // close is the first of the two closing braces, so this moves to the second and the loop's
        // own step goes past it. For "{{1}}" at 0, close is 3 and the scan continues at 5.
        i = close + 1;
        continue;
      }
    }
    // The text is escaped here piece by piece because attachments are already markup: escaping the
    // finished body would show their tags as text.
    body += demoForumV2ThreadPageEscaped(std::string(1, content[i]));
  }
  // Attachments the text does not mention follow it in their own order, so they are not lost.
  for (size_t n = 0; n < attachments.size(); ++n)
    if (!placed[n]) body += attachments[n];

  std::string postList;
  json copies = json::object();
  // replies runs parallel to posts by index. A shorter list is allowed, and the posts beyond its
  // end are shown without replies.
  for (size_t i = 0; i < posts.size(); ++i) {
    postList +=
        demoForumV2ThreadPagePost(posts[i], i < replies.size() ? replies[i] : std::vector<json>{}, words);
    const json copy = demoForumV2ThreadPagePostCopy(posts[i]);
    // Object keys in JSON are strings, hence the conversion. Posts with the same id, or several
    // without one (id 0), share a key, and the last copy is the one their buttons send.
    copies[std::to_string(copy["post_id"].get<uint64_t>())] = copy;
  }
  if (!postList.empty()) postList = "<ol class=\"posts\">" + postList + "</ol>";
  // The script reads these names directly, so a rename has to be made in both places. The language
  // is sent back with votes and likes, which keeps the replaced parts in the language of the page.
  const json page = {{"forum", forumID},
                     {"thread", threadID},
                     {"object", demoForumV2ThreadPageCommentObject(host, forumID, threadID)},
                     {"posts", copies},
                     {"lang", lang},
                     {"texts", {{"failed", words.failed}, {"pick", words.pick}}}};
  const int64_t updated = platform::jsonIntegerAt<int64_t>(thread, "update_time").value_or(0);
  // The script that sets window.forumV2Page must come before the page's own script, which reads it
  // once at the start. The empty note element is where that script puts its failure messages.
  return "<!DOCTYPE html><html lang=\"" + demoForumV2ThreadPageEscaped(lang) +
         "\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
         demoForumV2ThreadPageEscaped(title) + "</title><style>" + kDemoForumV2ThreadPageStyle +
         "</style></head><body><h1>" + demoForumV2ThreadPageEscaped(title) + "</h1><p class=\"byline\">" +
         demoForumV2ThreadPageEscaped(name) + " &middot; " + demoForumV2ThreadPageTime(updated) +
         "</p><div class=\"actions\">" + likeHTML(thread, lang) + "<button id=\"reply\" data-act=\"reply\">" +
         demoForumV2ThreadPageEscaped(words.reply) + "</button></div>" + pollHTML(thread, lang) +
         "<p id=\"note\"></p><p>" + body + "</p>" + postList +
         "<script>window.forumV2Page = " + demoForumV2ThreadPageScriptJSON(page) + ";</script>" +
         kDemoForumV2ThreadPageScript + "</body></html>";
}

void DemoForumV2ThreadPage::install(DevServer& server) {
  server.router().get(kPagePath, [&server](const HttpRequest& request) {
    const auto query = request.queryParams();
    // A parameter that is missing and one that is not a decimal number both come out empty, and
    // both lead to 404.
    const auto param = [&query](const char* key) {
      const auto it = query.find(key);
      return it == query.end() ? std::nullopt : platform::decimalUInt64(it->second);
    };
    const auto threadID = param("t");
    const auto forumID = param("f");
    auto api = ForumV2Api::of(server);
    if (!threadID || !forumID || !api) return HttpResponse::notFound();
    // A guest has no uid here but still gets the page, as someone who has neither voted nor liked.
    // Signing in is asked for later, when a tap is answered 401.
    const auto thread = api->thread(*forumID, *threadID, DemoForumV2ThreadActions::viewer(server, request));
    if (!thread) return HttpResponse::notFound();
    const auto posts = api->posts(*forumID, *threadID);
    std::vector<std::vector<json>> replies;
    for (const auto& p : posts)
      replies.push_back(api->replies(platform::jsonIntegerAt<uint64_t>(p, "post_id").value_or(0)));
    return HttpResponse::text(html(*thread, request.header("Host").value_or(""), posts, replies, *forumID,
                                   DemoSitePages::languageOf(request)),
                              200, "text/html; charset=utf-8");
  });
  // The page's buttons post to these routes, so they are registered along with it, and one call
  // sets up both.
  DemoForumV2ThreadActions::install(server);
}

}  // namespace devserver
