#include "devserver/DemoForumV2ThreadPage.h"

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/ForumV2Api.h"
#include "devserver/HtmlText.h"
#include "devserver/HttpRouter.h"
#include "devserver/WebApiSupport.h"
#include "platform/foundation/JSONNumbers.h"

namespace devserver {
namespace {

using nlohmann::json;

constexpr const char* kPictureHost = "https://forum-pictures.tolvan.test/thumb/";

// A tapped mention asks the app, through the page bridge, for that person's
// forum profile.
constexpr const char* kMentionScript =
    "<script>document.addEventListener('click',function(e){var "
    "m=e.target.closest&&e.target.closest('a.mention');"
    "if(!m)return;e.preventDefault();if(window.KWWebViewBridge)window.KWWebViewBridge.send("
    "{type:'forum_v2_user_profile',uid:parseInt(m.getAttribute('data-uid'),10)});});</script>";

// Element text: the shared escaping, and a line break kept as one on the page.
std::string demoForumV2ThreadPageEscaped(const std::string& text) {
  return replacedAll(escapeHTML(text), "\n", "<br>");
}

std::string demoForumV2ThreadPageText(const json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only web addresses reach the page: a posted attachment never puts script or
// a local file into it.
bool demoForumV2ThreadPageIsWebAddress(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

// One attachment as the page shows it; empty for a kind it does not show
// (a topic tag) or an address that is no web address.
std::string attachmentHTML(const json& a, const std::string& host) {
  if (!a.is_object()) return "";
  const std::string type = demoForumV2ThreadPageText(a, "type");
  std::string image = demoForumV2ThreadPageText(a, "image_url");
  if (!host.empty() && image.rfind(kPictureHost, 0) == 0)
    image = "https://" + host + "/thumb/" + image.substr(std::string(kPictureHost).size());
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
    if (name.empty()) name = "@" + std::to_string(a["uid"].get<uint64_t>());
    if (name.front() != '@') name = "@" + name;
    return "<a class=\"mention\" href=\"#\" data-uid=\"" + std::to_string(a["uid"].get<uint64_t>()) + "\">" +
           demoForumV2ThreadPageEscaped(name) + "</a>";
  }
  if (type == "vote" && a.contains("options") && a["options"].is_array()) {
    std::string list = "<ul class=\"poll\">";
    for (const auto& option : a["options"])
      if (option.is_object())
        list += "<li>" + demoForumV2ThreadPageEscaped(demoForumV2ThreadPageText(option, "content")) + "</li>";
    return list + "</ul>";
  }
  return "";
}

}  // namespace

std::string DemoForumV2ThreadPage::html(const json& thread, const std::string& host,
                                        const std::vector<json>& posts) {
  const std::string title = demoForumV2ThreadPageText(thread, "title");
  const auto author = thread.find("author");
  const std::string name =
      author != thread.end() && author->is_object() ? demoForumV2ThreadPageText(*author, "name") : "";
  // The demo's threads hold their attachments as a list, posted ones as the
  // JSON text the editor sent.
  json list = thread.contains("attachments") ? thread["attachments"] : json::array();
  if (list.is_string()) list = json::parse(list.get<std::string>(), nullptr, false);
  std::vector<std::string> attachments;
  if (list.is_array())
    for (const auto& a : list) attachments.push_back(attachmentHTML(a, host));
  std::vector<bool> placed(attachments.size(), false);
  // The text as the editor wrote it: "{{n}}" stands where attachment n goes,
  // "\{" and "\}" are braces of the text itself.
  const std::string content = demoForumV2ThreadPageText(thread, "content");
  std::string body;
  for (size_t i = 0; i < content.size(); ++i) {
    if (content[i] == '\\' && i + 1 < content.size() && (content[i + 1] == '{' || content[i + 1] == '}')) {
      body += content[++i];
      continue;
    }
    if (content.compare(i, 2, "{{") == 0) {
      const size_t close = content.find("}}", i + 2);
      const auto index = close == std::string::npos
                             ? std::nullopt
                             : platform::decimalUInt64(content.substr(i + 2, close - i - 2));
      if (index && *index < attachments.size()) {
        body += attachments[*index];
        placed[*index] = true;
        i = close + 1;
        continue;
      }
    }
    body += demoForumV2ThreadPageEscaped(std::string(1, content[i]));
  }
  for (size_t n = 0; n < attachments.size(); ++n)
    if (!placed[n]) body += attachments[n];
  std::string postList;
  for (const auto& post : posts)
    postList += "<li class=\"post\"><span class=\"author\">" +
                demoForumV2ThreadPageEscaped(demoForumV2ThreadPageText(post, "username")) + "</span> " +
                demoForumV2ThreadPageEscaped(demoForumV2ThreadPageText(post, "content")) + "</li>";
  if (!postList.empty()) postList = "<ol class=\"posts\">" + postList + "</ol>";
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
         demoForumV2ThreadPageEscaped(title) +
         "</title><style>body{font-family:sans-serif;margin:16px}.author{color:#888}"
         "img{display:block;width:100%;margin:12px "
         "0;border-radius:6px;background:#222}.mention{color:#1e88e5;text-decoration:none}</style>"
         "</head><body><h1>" +
         demoForumV2ThreadPageEscaped(title) + "</h1><p class=\"author\">" +
         demoForumV2ThreadPageEscaped(name) + "</p><p>" + body + "</p>" + postList + kMentionScript +
         "</body></html>";
}

void DemoForumV2ThreadPage::install(DevServer& server) {
  server.router().get(kPagePath, [&server](const HttpRequest& request) {
    const auto query = request.queryParams();
    const auto param = [&query](const char* key) {
      const auto it = query.find(key);
      return it == query.end() ? std::nullopt : platform::decimalUInt64(it->second);
    };
    const auto threadID = param("t");
    const auto forumID = param("f");
    auto api = ForumV2Api::of(server);
    if (!threadID || !forumID || !api) return HttpResponse::notFound();
    const auto thread = api->thread(*forumID, *threadID);
    if (!thread) return HttpResponse::notFound();
    return HttpResponse::text(
        html(*thread, request.header("Host").value_or(""), api->posts(*forumID, *threadID)), 200,
        "text/html; charset=utf-8");
  });
}

}  // namespace devserver
