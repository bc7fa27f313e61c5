/*
 * Answers GET requests for configuration documents from an in-memory table of texts, one table per
 * DevServer. Installing fills the table with defaults, records it under the server's address and
 * adds routes whose handlers look the path up through body(). Tests fetch the same object through
 * of() and can change it while the server answers, so mutex_ guards the table and a separate mutex
 * the registry. New bodies all pass through setText, which keeps one earlier body for the stale
 * variant.
 */
#include "devserver/ContentFiles.h"

#include "devserver/DevServer.h"

namespace devserver {
namespace {

std::mutex& contentFilesRegistryMutex() {
  static std::mutex m;
  return m;
}
std::map<const DevServer*, std::shared_ptr<ContentFiles>>& contentFilesRegistry() {
  static std::map<const DevServer*, std::shared_ptr<ContentFiles>> r;
  return r;
}

// The demo deployment: the publisher's pages get the session key, one
// feature is on in two regions, and the newest version is the app's own
// (tests serve newer ones), so that a demo run shows no update prompt.
nlohmann::json defaultSites() {
  // The second pattern also matches the URLs of the first, so the order of the two entries matters
  // to a reader that stops at the first match.
  return {{"sites",
           {{{"urlPattern", "^https://www\\.tolvan\\.test/cache/"},
             {"iosWebView", {{"bounces", false}, {"caching", {{"mode", "reloadIfNotEqual"}}}}},
             {"caching", {{"staticFiles", {"/cache/static/"}}}}},
            {{"urlPattern", "^https://([a-z0-9-]+\\.)*tolvan\\.test/"},
             {"sessionKeyAppID", 10001},
             {"iosWebView", {{"bounces", false}}}}}}};
}
nlohmann::json defaultToggles() {
  return {{"toggles", {{"forum_video", {{"enable_all_regions", false}, {"enabled_regions", {"SG", "MY"}}}}}}};
}
nlohmann::json defaultLanding() {
  return {{"regions", {{{"region", "SG"}, {"tab", "portal"}, {"force", false}}}}};
}
nlohmann::json defaultVersionAlert() {
  return {{"enabled", true},
          {"latestVersion", {{"bundle_version", "1.0.0"}, {"app_store_id", "1234567890"}}},
          {"cooldown_hours", 24},
          {"changelogs", {{"en", {{"*", "Faster start-up.\nFixes."}}}}}};
}

}  // namespace

std::shared_ptr<ContentFiles> ContentFiles::install(DevServer& server) {
  auto files = std::make_shared<ContentFiles>();
  files->setDefaults();
  {
    std::lock_guard lock(contentFilesRegistryMutex());
    // Assignment rather than emplace: a later server at the same address must replace the earlier
    // one's entry, or of() would hand out the old files.
    contentFilesRegistry()[&server] = files;
  }
  // The handlers hold weak references, so the routes do not keep the files alive; once the object
  // is gone they answer 404.
  std::weak_ptr<ContentFiles> weak = files;
  for (const char* prefix : {"/zub/", "/zub_dev/"}) {
    server.router().get(std::string(prefix) + "*", [weak](const HttpRequest& r) {
      auto self = weak.lock();
      auto body = self ? self->body(r.path) : std::nullopt;
      if (!body) return HttpResponse::notFound();
      return HttpResponse::text(std::move(*body), 200, "application/json");
    });
  }
  server.router().get(kUpdatePath, [weak](const HttpRequest& r) {
    auto self = weak.lock();
    // A missing header counts as a wrong token. The check comes before body(), so refused requests
    // do not show in requestCount.
    if (r.header("App-Token").value_or("") != kUpdateToken)
      return HttpResponse::json({{"error", "forbidden"}}, 403);
    auto body = self ? self->body(kUpdatePath) : std::nullopt;
    if (!body) return HttpResponse::notFound();
    return HttpResponse::text(std::move(*body), 200, "application/json");
  });
  return files;
}

std::shared_ptr<ContentFiles> ContentFiles::of(const DevServer& server) {
  std::lock_guard lock(contentFilesRegistryMutex());
  auto it = contentFilesRegistry().find(&server);
  return it == contentFilesRegistry().end() ? nullptr : it->second;
}

nlohmann::json ContentFiles::portsEntry(const DevServer& server) {
  return {{"scheme", "https"}, {"port", server.port("https")}};
}

void ContentFiles::setDefaults() {
  setFixedFile("/zub/sites_registry/sites.json", defaultSites);
  setFixedFile("/zub_dev/sites_registry/sites.json", defaultSites);
  setFixedFile("/zub/toggles/ios.json", defaultToggles);
  // The dev tree gets an empty toggle set, so forum_video is absent there; the other files are
  // alike in both trees.
  setFixedFile("/zub_dev/toggles/ios.json", [] {
    return nlohmann::json{{"toggles", nlohmann::json::object()}};
  });
  setFixedFile("/zub/landing_tab/landing.json", defaultLanding);
  setFixedFile("/zub_dev/landing_tab/landing.json", defaultLanding);
  setFixedFile("/zub/v_i/v.json", defaultVersionAlert);
  setFixedFile("/zub_dev/v_i/v.json", defaultVersionAlert);
  // Gift quantities per region: ordinary and free gifts.
  for (const char* path :
       {"/zub/live_content/gift_send_quantity.json", "/zub_dev/live_content/gift_send_quantity.json"})
    setFixedFile(path, [] {
      return nlohmann::json{
          {"items",
           {{{"region", "SG"}, {"quantity", {1, 10, 66, 99, 520}}, {"quantity_free_gift", {1, 5, 10}}},
            {{"region", "TH"}, {"quantity", {1, 9, 99}}, {"quantity_free_gift", {1, 5}}}}}};
    });
  setFixedFile(kUpdatePath, [] {
    return nlohmann::json{
        {"results",
         {{"name", "Tolvan"}, {"version", "1.0.1"}, {"link", "https://apps.tolvan.test/app/id1234567890"}}}};
  });
  // Locked only now, because setFixedFile ends in setText, which takes this same non-recursive
  // mutex. With no previous body, Stale serves the default until a second body is set.
  std::lock_guard lock(mutex_);
  for (auto& [path, file] : files_) file.previous.reset();
}

void ContentFiles::setFile(const std::string& path, const nlohmann::json& body) {
  setText(path, body.dump());
}

void ContentFiles::setFixedFile(const std::string& path, const std::function<nlohmann::json()>& make) {
  // Every test case starts a devserver, and building these documents and
  // writing them out was most of its start under the sanitizers.
  static std::mutex fixedMutex;
  static std::map<std::string, std::string> fixedTexts;
  std::string text;
  {
    std::lock_guard lock(fixedMutex);
    auto it = fixedTexts.find(path);
    // The key is the path alone, so the first `make` for a path wins for the whole process. It
    // runs under fixedMutex and must not call setFixedFile itself, which would deadlock.
    if (it == fixedTexts.end()) it = fixedTexts.emplace(path, make().dump()).first;
    text = it->second;
  }
  setText(path, std::move(text));
}

void ContentFiles::setText(const std::string& path, std::string text) {
  std::lock_guard lock(mutex_);
  auto& file = files_[path];
  // Must precede the next assignment, which overwrites the old body. Only one step is kept: after
  // A, B and C, Stale serves B and A is gone.
  file.previous = std::move(file.current);
  file.current = std::move(text);
  // A new body cancels a scripted variant, so call setVariant after setFile, not before.
  file.variant = Variant::Current;
}

void ContentFiles::setVariant(const std::string& path, Variant variant) {
  std::lock_guard lock(mutex_);
  // An unknown path gets an entry without a body here: it still answers 404, but its requests are
  // now counted.
  files_[path].variant = variant;
}

size_t ContentFiles::requestCount(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = files_.find(path);
  return it == files_.end() ? 0 : it->second.requests;
}

std::optional<std::string> ContentFiles::body(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  File& file = it->second;
  // Counted before the variant is looked at, so a scripted 404 counts too; a path without an entry
  // never does.
  ++file.requests;
  switch (file.variant) {
    case Variant::Current:
      return file.current;
    case Variant::Stale:
      return file.previous ? file.previous : file.current;
    case Variant::Malformed:
      // Half the bytes, rounded down: `{"a":123}` has 9 and is cut to `{"a"`, which no longer
      // parses. It still goes out with status 200.
      return file.current ? std::optional<std::string>(file.current->substr(0, file.current->size() / 2))
                          : std::nullopt;
    case Variant::Missing:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace devserver
