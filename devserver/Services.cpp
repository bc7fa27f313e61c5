/*
 * Registers the devserver's stock services on one DevServer: a set of small test endpoints with
 * their handlers, followed by the feature services from the other modules. The test handlers keep
 * no state. Each builds its answer from the request, message or bytes it is given, so they can be
 * called in any order. The feature part is a plain sequence of install calls. A few of those calls
 * are tied together here, because one service needs another's object or callback, and for these
 * the order matters.
 */
#include "devserver/Services.h"
#include "devserver/CommentPages.h"
#include "devserver/DemoForumV2Replies.h"
#include "devserver/DemoForumV2ThreadPage.h"
#include "devserver/DemoGameAssist.h"
#include "devserver/DemoLiveChannelPages.h"
#include "devserver/DemoStickers.h"
#include "devserver/DemoWebComments.h"
#include "devserver/Messenger.h"
#include "devserver/WebBridgePages.h"
#include "devserver/WebPages.h"

#include <zlib.h>

#include <nlohmann/json.hpp>

#include "devserver/AnalyticsCollector.h"
#include "devserver/AppStoreService.h"
#include "devserver/BannerFiles.h"
#include "devserver/BroadcastApi.h"
#include "devserver/CaptchaImages.h"
#include "devserver/CommentService.h"
#include "devserver/ContentFiles.h"
#include "devserver/DemoScriptUI.h"
#include "devserver/DemoSitePages.h"
#include "devserver/DemoWebDocuments.h"
#include "devserver/DevServer.h"
#include "devserver/EmoticonFiles.h"
#include "devserver/FacebookGraph.h"
#include "devserver/FileServer.h"
#include "devserver/ForumApi.h"
#include "devserver/ForumV2Api.h"
#include "devserver/ForumVideoFiles.h"
#include "devserver/GameCatalog.h"
#include "devserver/GameConnectService.h"
#include "devserver/GameProfileService.h"
#include "devserver/HlsStreams.h"
#include "devserver/LinkPreviewExtractor.h"
#include "devserver/LiveApi.h"
#include "devserver/LivePictures.h"
#include "devserver/LuckyDrawService.h"
#include "devserver/PartnerScheduleApi.h"
#include "devserver/PaymentService.h"
#include "devserver/PhraseFiles.h"
#include "devserver/PictureHost.h"
#include "devserver/ScriptBundleFiles.h"
#include "devserver/SignupService.h"
#include "devserver/TournamentService.h"
#include "devserver/VideoSharingService.h"
#include "devserver/VideoSiteApi.h"

namespace devserver {
namespace {

// Turns a request into the JSON that "/echo" answers. The keys "json" and "form" appear only when
// the content type calls for them, so a client can also tell how its body was classified.
nlohmann::json describe(const HttpRequest& r) {
  // Starting from an explicit object makes a request without headers show {} instead of null.
  nlohmann::json headers = nlohmann::json::object();
  for (const auto& [name, value] : r.headers.fields()) headers[name] = value;
  nlohmann::json out = {
      {"method", r.method},     {"path", r.path}, {"query", r.queryParams()}, {"headers", headers},
      {"cookies", r.cookies()}, {"body", r.body}, {"service", r.service},
  };
  auto type = r.header("Content-Type").value_or("");
  // Matching only the start of the value lets parameters through: "application/json;
  // charset=utf-8" still counts as JSON.
  if (type.find("application/json") == 0) out["json"] = r.json();
  if (type.find("application/x-www-form-urlencoded") == 0) out["form"] = r.formParams();
  return out;
}

// Compresses the whole text with a single deflate call. That works because the output buffer is
// sized for the worst case beforehand, so Z_FINISH never has to stop for more room.
std::string gzip(const std::string& text) {
  z_stream zs{};
  // 15 is the largest window (32 KB), and adding 16 makes zlib write a gzip header and trailer
  // instead of its own. Without the 16 the result would not match "Content-Encoding: gzip".
  deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // deflateBound takes the stream's settings into account, so it has to come after deflateInit2.
  std::string out(deflateBound(&zs, text.size()) + 32, '\0');
  // zlib's input pointer is not const by default, though deflate only reads from it, hence the
  // const_cast.
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  // Cuts the worst-case buffer down to the bytes really written; otherwise zero bytes would trail
  // the gzip data.
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

}  // namespace

void installEchoServices(DevServer& server) {
  HttpRouter& router = server.router();
  router.add("*", "/echo", [](const HttpRequest& r) { return HttpResponse::json(describe(r)); });

  // /cookies/set?name=N&value=V[&domain=D][&path=P][&secure=1][&max_age=S]
  router.get("/cookies/set", [](const HttpRequest& r) {
    // The parameters are a local copy, so operator[] may add missing keys. An absent parameter and
    // an empty one both read as "" and are treated alike below.
    auto q = r.queryParams();
    // With name=a, value=b and secure=1 the field becomes "a=b; Path=/; Secure". The answer's JSON
    // repeats the same text that goes out as the cookie.
    std::string field = q["name"] + "=" + q["value"];
    if (!q["domain"].empty()) field += "; Domain=" + q["domain"];
    field += "; Path=" + (q["path"].empty() ? std::string("/") : q["path"]);
    if (q["secure"] == "1") field += "; Secure";
    if (!q["max_age"].empty()) field += "; Max-Age=" + q["max_age"];
    return HttpResponse::json({{"set", field}}).setCookie(field);
  });
  router.add("*", "/cookies/echo", [](const HttpRequest& r) { return HttpResponse::json(r.cookies()); });

  // /redirect?to=URL[&status=302]
  router.add("*", "/redirect", [](const HttpRequest& r) {
    auto q = r.queryParams();
    // The status parameter is optional and falls back to 302, a temporary redirect.
    int status = q["status"].empty() ? 302 : std::stoi(q["status"]);
    return HttpResponse::redirect(q["to"], status);
  });
  router.add("*", "/status/*", [](const HttpRequest& r) {
    // atoi gives 0 for text that is not a number, so "/status/abc" falls into the range check
    // below and answers 400.
    int status = std::atoi(r.path.substr(std::string("/status/").size()).c_str());
    // Only three-digit codes go out. The body reports the status after this replacement, not the
    // one asked for.
    if (status < 100 || status > 999) status = 400;
    return HttpResponse::json({{"status", status}}, status);
  });
  router.get("/gzip", [](const HttpRequest& r) {
    std::string body =
        nlohmann::json{{"gzipped", true}, {"accept", r.header("Accept-Encoding").value_or("")}}.dump();
    // The header must be set by hand, since gzip() only produces bytes and the client needs it to
    // know to unpack them.
    return HttpResponse::text(gzip(body), 200, "application/json").header("Content-Encoding", "gzip");
  });
  // /gzip/bytes/N: the same N bytes sent gzip-encoded, so the announced length is far below N.
  router.get("/gzip/bytes/*", [](const HttpRequest& r) {
    long n = std::atol(r.path.substr(std::string("/gzip/bytes/").size()).c_str());
    // Caps the body at 64 MiB. A negative count, or text that atol reads as 0, ends as an empty
    // body.
    n = std::clamp(n, 0L, 64L * 1024 * 1024);
    std::string body(static_cast<size_t>(n), '\0');
    // The pattern runs a to z and starts over: N = 28 gives the alphabet followed by "ab". It
    // compresses very well, which keeps the sent length small.
    for (long i = 0; i < n; ++i) body[static_cast<size_t>(i)] = static_cast<char>('a' + i % 26);
    return HttpResponse::text(gzip(body), 200, "application/octet-stream").header("Content-Encoding", "gzip");
  });
  // /bytes/N: N bytes of a repeating pattern.
  router.get("/bytes/*", [](const HttpRequest& r) {
    long n = std::atol(r.path.substr(std::string("/bytes/").size()).c_str());
    n = std::clamp(n, 0L, 64L * 1024 * 1024);
    std::string body(static_cast<size_t>(n), '\0');
    // Same pattern as "/gzip/bytes/N", so for equal N the unpacked body there equals this one.
    for (long i = 0; i < n; ++i) body[static_cast<size_t>(i)] = static_cast<char>('a' + i % 26);
    return HttpResponse::text(std::move(body), 200, "application/octet-stream");
  });
  router.post("/upload", [](const HttpRequest& r) {
    // An explicit array makes an upload without parts answer [] instead of null.
    nlohmann::json parts = nlohmann::json::array();
    for (const auto& p : r.multipart()) {
      nlohmann::json part = {{"name", p.name}, {"contentType", p.contentType}, {"size", p.body.size()}};
      // A part with a filename is reported by name and size only, while a plain field has its
      // content echoed. File contents therefore never enter the JSON.
      if (p.filename) {
        part["filename"] = *p.filename;
      } else {
        part["value"] = p.body;
      }
      parts.push_back(part);
    }
    return HttpResponse::json({{"parts", parts}, {"length", r.body.size()}});
  });

  // Echoes text frames; "close CODE REASON" makes the server close with that code.
  WebSocketHandler echo;
  // Text starting with "close " is a command and is not echoed. "close 4001 bye" closes with code
  // 4001 and reason "bye".
  echo.onText = [](const std::shared_ptr<WebSocketConnection>& c, const std::string& text) {
    if (text.rfind("close ", 0) == 0) {
      auto rest = text.substr(6);
      auto space = rest.find(' ');
      // Without a reason, find returns npos and substr takes the whole rest as the code; the
      // reason is then empty.
      uint16_t code = static_cast<uint16_t>(std::atoi(rest.substr(0, space).c_str()));
      c->close(code, space == std::string::npos ? "" : rest.substr(space + 1));
      return;
    }
    c->sendText(text);
  };
  // The greeting goes out when the socket opens, so a client sees it before its first echo. It
  // carries the X-Client header of the handshake request, or "" if there was none.
  echo.onOpen = [](const std::shared_ptr<WebSocketConnection>& c) {
    c->sendText(nlohmann::json{{"hello", c->request().header("X-Client").value_or("")}}.dump());
  };
  router.addWebSocket("/ws/echo", echo);

  TcpService tcpEcho;
  // Bytes go back in the chunks they arrive in. TCP keeps no message borders, so a client must not
  // expect one answer per write.
  tcpEcho.onData = [](const std::shared_ptr<TcpConnection>& c, const std::string& bytes) { c->send(bytes); };
  server.addTcpService("tcp-echo", tcpEcho);
  server.addUdpService("udp-echo", [](const UdpDatagram& d, const std::function<void(std::string)>& reply) {
    reply(d.bytes);
  });
}

// Add an independent feature anywhere in this sequence, but put one that uses another service's
// object after that service's install.
void installDefaultServices(DevServer& server) {
  installEchoServices(server);
  installWebApiServices(server);
  installFeedbackService(server);
  installStreamQualityEvents(server);
  installAnalyticsCollector(server);
  PhraseFiles::install(server);
  // The inner install runs first, as it is an argument, and its result is handed to the banner
  // files by reference. The pointer is dereferenced unchecked, so ContentFiles::install must
  // return an object.
  BannerFiles::install(server, *ContentFiles::install(server));
  EmoticonFiles::install(server);
  ForumV2Api::install(server);
  ForumApi::install(server);
  LiveApi::install(server);
  LivePictures::install(server);
  // After the live web API: the two share "/api/channel_info_get", whose later
  // route (the broadcast API's) hands the live web API's listener on to it.
  BroadcastApi::install(server);
  SignupService::install(server);
  VideoSiteApi::install(server);
  FacebookGraph::install(server);
  PartnerScheduleApi::install(server);
  // The login's captcha may be one the captcha service drew.
  std::weak_ptr<CaptchaImages> captchas = CaptchaImages::install(server);
  server.messenger().setCaptchaVerifier([captchas](const std::string& key, const std::string& text) {
    // The verifier holds only a weak pointer, so the messenger does not keep the captcha service
    // alive. Once that service is gone, this check answers false.
    auto images = captchas.lock();
    return images && images->check(key, text);
  });
  HlsStreams::install(server);
  ForumVideoFiles::install(server);
  server.messenger().install(server);
  server.linkPreview().install(server);
  server.fileServer().install(server);
  PictureHost::install(server);
  DemoStickers::install(server);
  GameCatalog::install(server);
  GameConnectService::install(server);
  DemoGameAssist::install(server);
  VideoSharingService::install(server);
  LuckyDrawService::install(server);
  TournamentService::install(server);
  // The home page's live-match carousel reads its matches from the content CDN.
  if (auto files = ContentFiles::of(server)) {
    // Both paths are served by the same function, so they cannot drift apart. The block is skipped
    // when no content files belong to this server.
    files->setFixedFile(TournamentService::kLiveMatchesPath, TournamentService::liveMatchesFile);
    files->setFixedFile("/zub_dev/tournament/live_matches.json", TournamentService::liveMatchesFile);
  }
  CommentService::install(server);
  AppStoreService::install(server);
  PaymentService::install(server);
  GameProfileService::install(server);
  WebPages::install(server);
  // The pages the demo content links, as a person reads them.
  DemoSitePages::install(server);
  WebBridgePages::install(server);
  DemoWebDocuments::install(server);
  DemoForumV2Replies::install(server);
  DemoForumV2ThreadPage::install(server);
  DemoLiveChannelPages::install(server);
  CommentPages::install(server);
  DemoWebComments::install(server);
  ScriptBundleFiles::install(server);
  installDemoScriptUI(server);
  // Features add their services here.
}

}  // namespace devserver
