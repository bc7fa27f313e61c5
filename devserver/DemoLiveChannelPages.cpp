/*
 * Serves channels of the live web API as small HTML pages. Both routes end in channelPage, which
 * looks the channel up anew on each request, names its picture hosts for that request and hands
 * the object to html. Text taken from the channel is escaped on its way into the page.
 */
#include "devserver/DemoLiveChannelPages.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/HtmlText.h"
#include "devserver/HttpRouter.h"
#include "devserver/LiveApi.h"
#include "devserver/WebApiSupport.h"
#include "platform/foundation/JSONNumbers.h"

namespace devserver {
namespace {

using nlohmann::json;

// A missing key and a value that is not a string both give empty text, so a sparse channel object
// still makes a page instead of throwing.
std::string demoLiveChannelPagesField(const json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An empty channelID stands for a path that held no number; it ends in the same 404 as an unknown
// channel or an absent live API.
HttpResponse channelPage(const DevServer& server, std::optional<uint64_t> channelID,
                         const HttpRequest& request) {
  auto api = LiveApi::of(server);
  const auto channel = api && channelID ? api->channel(*channelID) : std::nullopt;
  if (!channel) return HttpResponse::notFound();
  return HttpResponse::text(DemoLiveChannelPages::html(withStreamHosts(*channel, request)), 200,
                            "text/html; charset=utf-8");
}

}  // namespace

std::string DemoLiveChannelPages::html(const json& channel) {
  const std::string picture = demoLiveChannelPagesField(channel, "profile_pic");
  // rfind with position 0 can match at the start alone, so this is a prefix test. A picture that
  // is empty or a relative path gets no img element.
  const bool webPicture = picture.rfind("https://", 0) == 0 || picture.rfind("http://", 0) == 0;
  const auto followers = channel.find("follower_count");
  // A count that is missing, negative, or stored as a signed integer or text shows as 0.
  const std::string count = followers != channel.end() && followers->is_number_unsigned()
                                ? std::to_string(followers->get<uint64_t>())
                                : "0";
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
         escapeHTML(demoLiveChannelPagesField(channel, "name")) +
         "</title><style>body{font-family:sans-serif;margin:16px;text-align:center}"
         "img{width:96px;height:96px;border-radius:48px;margin:16px auto;display:block;background:#ddd}"
         ".by,.followers{color:#888}</style></head><body>" +
         (webPicture ? "<img src=\"" + escapeHTML(picture) + "\">" : std::string()) + "<h1>" +
         escapeHTML(demoLiveChannelPagesField(channel, "name")) + "</h1><p class=\"by\">" +
         escapeHTML(demoLiveChannelPagesField(channel, "owner_nickname")) + "</p><p>" +
         escapeHTML(demoLiveChannelPagesField(channel, "description")) + "</p><p class=\"followers\">" +
         count + " followers</p></body></html>";
}

void DemoLiveChannelPages::install(DevServer& server) {
  // The rest of the path after the prefix is the id: "/profile/1001" leaves "1001". The handlers
  // keep a reference to the server, which must outlive them.
  server.router().get(std::string(kProfilePrefix) + "*", [&server](const HttpRequest& request) {
    return channelPage(
        server, platform::decimalUInt64(request.path.substr(std::string(kProfilePrefix).size())), request);
  });
  server.router().get(kDemoChannelPath, [&server](const HttpRequest& request) {
    return channelPage(server, kDemoChannelID, request);
  });
}

}  // namespace devserver
