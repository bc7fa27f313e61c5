/*
 * Answers a small set of profile requests: the token's own user at "/me", a user by id, and a
 * generated picture for each id. install() creates the shared object, registers it for of() and
 * adds two identities; addIdentity() adds the routes of each new user. JSON requests must carry a
 * known, unrevoked bearer token, pictures need none. Users, tokens and revocations share one
 * mutex, which is held only for the map accesses and not while a reply is built.
 */
#include "devserver/FacebookGraph.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "devserver/CaptchaImages.h"
#include "devserver/DevServer.h"
#include "devserver/HttpRouter.h"
#include "devserver/WebApiSupport.h"

namespace devserver {

namespace {

using nlohmann::json;

constexpr const char* kRegistryName = "FacebookGraph";
constexpr int kDefaultSide = 100;
constexpr int kMaxSide = 400;

// One refusal for a missing, unknown or revoked token, so the client cannot tell these apart. The
// HTTP status is 400; the 190 is inside the body.
HttpResponse oauthRefusal() {
  return HttpResponse::json(
      {{"error", {{"message", "Invalid OAuth access token."}, {"type", "OAuthException"}, {"code", 190}}}},
      400);
}

// Reads a picture side from the query. Missing, "0", negative or non-numeric values give 100, "50"
// gives 50 and "1000" is cut to 400. With both sides capped, the pixel buffer stays within 400 *
// 400 * 3 = 480000 bytes.
int side(const std::map<std::string, std::string>& query, const char* name) {
  auto it = query.find(name);
  if (it == query.end()) return kDefaultSide;
  const int value = std::atoi(it->second.c_str());
  return value < 1 ? kDefaultSide : std::min(value, kMaxSide);
}

}  // namespace

std::shared_ptr<FacebookGraph> FacebookGraph::install(DevServer& server) {
  auto graph = std::make_shared<FacebookGraph>();
  // Must be set before the addIdentity() calls below, which add no routes while router_ is null.
  graph->router_ = &server.router();
  graph->self_ = graph;
  WebApiRegistry::put(server, kRegistryName, graph);
  std::weak_ptr<FacebookGraph> weak = graph;
  server.router().get("/me", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    return self ? self->me(r) : HttpResponse::notFound();
  });
  graph->addIdentity("devserver-fb-new-identity", {"2001", "Avery Lindqvist"});
  graph->addIdentity("devserver-fb-test-token", {"1000", "Sam Okafor"});
  return graph;
}

std::shared_ptr<FacebookGraph> FacebookGraph::of(const DevServer& server) {
  return WebApiRegistry::of<FacebookGraph>(server, kRegistryName);
}

// Adds a token for a user, or replaces that user's profile. Each token keeps its own copy: if id
// 1000 is added again with a new name and a second token, "/1000" shows the new name while "/me"
// with the first token still shows the old one.
void FacebookGraph::addIdentity(const std::string& accessToken, Profile profile) {
  bool known = false;
  {
    std::lock_guard lock(mutex_);
    known = users_.count(profile.id) > 0;
    users_[profile.id] = profile;
    tokens_[accessToken] = profile;
    // Adding a revoked token again makes it valid.
    revoked_.erase(accessToken);
  }
  // A known id already has its routes, which look the profile up at each request, so they need no
  // renewal.
  if (known || !router_) return;
  // Exact routes per user: a catch-all would shadow the CDN's folders.
  std::weak_ptr<FacebookGraph> weak = self_;
  const std::string id = profile.id;
  router_->get("/" + id, [weak, id](const HttpRequest& r) {
    auto self = weak.lock();
    return self ? self->user(id, r) : HttpResponse::notFound();
  });
  router_->get("/" + id + "/picture", [weak, id](const HttpRequest& r) {
    auto self = weak.lock();
    return self ? self->picture(id, r) : HttpResponse::notFound();
  });
}

// The token stays in tokens_; profileOfToken() checks both sets, so the revocation takes effect
// with the next request.
void FacebookGraph::revoke(const std::string& accessToken) {
  std::lock_guard lock(mutex_);
  revoked_.insert(accessToken);
}

std::optional<FacebookGraph::Profile> FacebookGraph::profileOfToken(const HttpRequest& request) const {
  const std::string header = request.header("Authorization").value_or("");
  const std::string prefix = "Bearer ";
  // The comparison is case-sensitive and includes the blank after "Bearer". A shorter or absent
  // header fails it too, so the substr() below stays in range.
  if (header.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string token = header.substr(prefix.size());
  std::lock_guard lock(mutex_);
  auto it = tokens_.find(token);
  if (it == tokens_.end() || revoked_.count(token)) return std::nullopt;
  return it->second;
}

json FacebookGraph::fieldsOf(const Profile& profile, const HttpRequest& request) const {
  auto query = request.queryParams();
  std::string fields = query.count("fields") ? query["fields"] : std::string("id,name");
  json out = json::object();
  std::size_t start = 0;
  // For "id,name" the passes cover 0 to 2 and 3 to 7, then start is 8 and the loop ends. min()
  // turns the "not found" of the last field into the end of the string. Unknown and empty fields
  // add nothing.
  while (start <= fields.size()) {
    const std::size_t end = std::min(fields.find(',', start), fields.size());
    const std::string field = fields.substr(start, end - start);
    if (field == "id") out["id"] = profile.id;
    if (field == "name") out["name"] = profile.name;
    if (field == "picture") {
      // The picture link points back to the host name the client used for this request.
      const std::string host = request.header("Host").value_or("localhost");
      out["picture"] = {{"data",
                         {{"url", "https://" + host + "/" + profile.id + "/picture?width=50&height=50"},
                          {"width", 50},
                          {"height", 50},
                          {"is_silhouette", false}}}};
    }
    start = end + 1;
  }
  return out;
}

HttpResponse FacebookGraph::me(const HttpRequest& request) const {
  auto profile = profileOfToken(request);
  if (!profile) return oauthRefusal();
  return HttpResponse::json(fieldsOf(*profile, request));
}

HttpResponse FacebookGraph::user(const std::string& id, const HttpRequest& request) const {
  // Any valid token may read any registered user, not just its own.
  if (!profileOfToken(request)) return oauthRefusal();
  Profile profile;
  {
    std::lock_guard lock(mutex_);
    auto it = users_.find(id);
    if (it == users_.end()) return HttpResponse::notFound();
    profile = it->second;
  }
  return HttpResponse::json(fieldsOf(profile, request));
}

HttpResponse FacebookGraph::picture(const std::string& id, const HttpRequest& request) const {
  auto query = request.queryParams();
  auto png = pictureOf(id, side(query, "width"), side(query, "height"));
  return HttpResponse::text(std::string(png.begin(), png.end()), 200, "image/png");
}

std::vector<std::uint8_t> FacebookGraph::pictureOf(const std::string& id, int width, int height) {
  // A light silhouette (head and shoulders) on a colour of the id's own.
  const std::size_t hash = std::hash<std::string>()(id);
  // Red and green fall in 60 to 179 and blue in 90 to 209, so each fits a byte and stays darker
  // than the figure's 235.
  const std::uint8_t bg[3] = {static_cast<std::uint8_t>(60 + hash % 120),
                              static_cast<std::uint8_t>(60 + (hash >> 8) % 120),
                              static_cast<std::uint8_t>(90 + (hash >> 16) % 120)};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Pixel centres as fractions of the picture, so the drawing scales with the requested size
      // and stretches when the sides differ.
      const double u = (x + 0.5) / width, v = (y + 0.5) / height;
      const double head = std::hypot(u - 0.5, v - 0.4);
      // An ellipse whose centre lies just below the bottom edge, so only its upper part shows. It
      // begins at 1.02 - 0.4 = 0.62, a little under the head, which ends at 0.4 + 0.18 = 0.58.
      const double shoulders = std::hypot((u - 0.5) / 0.36, (v - 1.02) / 0.4);
      const bool figure = head < 0.18 || shoulders < 1.0;
      // Rows follow each other from the top, three bytes a pixel: at width 100, x 2 and y 1 start
      // at byte 306.
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
      for (int c = 0; c < 3; ++c) p[c] = figure ? static_cast<std::uint8_t>(235) : bg[c];
    }
  }
  return CaptchaImages::rgbPNG(pixels, width, height);
}

}  // namespace devserver
