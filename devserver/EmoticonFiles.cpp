/*
 * Serves PNG files from memory and counts the requests for each path. install() gives a server its
 * own copy of the decoded defaults, enters it in a process-wide registry keyed by the server's
 * address and adds the routes; of() finds it there again. Routes answer through serve(), which
 * counts, while file() reads without counting. Each instance's mutex guards its files and counts,
 * because requests run on the server's I/O thread while tests change files from theirs.
 */
#include "devserver/EmoticonFiles.h"

#include "devserver/DevServer.h"
#include "platform/foundation/Encoding.h"

namespace devserver {
namespace {

std::mutex& emoticonFilesRegistryMutex() {
  static std::mutex m;
  return m;
}
std::map<const DevServer*, std::shared_ptr<EmoticonFiles>>& emoticonFilesRegistry() {
  static std::map<const DevServer*, std::shared_ptr<EmoticonFiles>> r;
  return r;
}

}  // namespace

std::shared_ptr<EmoticonFiles> EmoticonFiles::install(DevServer& server) {
  // The default pictures decoded once per process: every devserver a test
  // starts serves them, and each has its own copy to change.
  static const std::map<std::string, std::string> decoded = [] {
    std::map<std::string, std::string> out;
    for (const auto& [path, base64] : defaultFiles()) {
      // An entry that does not decode is left out, so its path answers 404.
      if (auto bytes = platform::base64Decode(base64)) out[path] = std::string(bytes->begin(), bytes->end());
    }
    return out;
  }();
  auto files = std::make_shared<EmoticonFiles>();
  files->files_ = decoded;
  {
    std::lock_guard lock(emoticonFilesRegistryMutex());
    // Assignment replaces whatever an earlier server at the same address left here.
    emoticonFilesRegistry()[&server] = files;
  }
  // The routes hold weak pointers, so they do not keep the files alive; once the object is gone
  // they answer 404.
  std::weak_ptr<EmoticonFiles> weak = files;
  for (const char* prefix : {"/zub/resource/emoji/", "/mox/resource/emoji/"}) {
    server.router().get(std::string(prefix) + "*", [weak](const HttpRequest& r) {
      auto self = weak.lock();
      auto body = self ? self->serve(r.path) : std::nullopt;
      if (!body) return HttpResponse::notFound();
      return HttpResponse::text(std::move(*body), 200, "image/png");
    });
  }
  // The live chat's emoji ("<live host>/emoji/<name>.png") are the same
  // faces as the chat's emoji folder.
  server.router().get("/emoji/*", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    const std::string name = r.path.substr(std::string("/emoji/").size());
    // "angry.png" becomes "/mox/resource/emoji/emoj/angry.png" and is counted under that path. A
    // name with a slash is refused before serve(), so it is not counted.
    auto body = self && name.find('/') == std::string::npos ? self->serve("/mox/resource/emoji/emoj/" + name)
                                                            : std::nullopt;
    if (!body) return HttpResponse::notFound();
    return HttpResponse::text(std::move(*body), 200, "image/png");
  });
  return files;
}

std::shared_ptr<EmoticonFiles> EmoticonFiles::of(const DevServer& server) {
  std::lock_guard lock(emoticonFilesRegistryMutex());
  auto it = emoticonFilesRegistry().find(&server);
  return it == emoticonFilesRegistry().end() ? nullptr : it->second;
}

void EmoticonFiles::setFile(const std::string& path, std::optional<std::string> bytes) {
  std::lock_guard lock(mutex_);
  if (bytes)
    files_[path] = std::move(*bytes);
  else
    files_.erase(path);
}

std::optional<std::string> EmoticonFiles::file(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

size_t EmoticonFiles::requestCount(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = requests_.find(path);
  return it == requests_.end() ? 0 : it->second;
}

std::optional<std::string> EmoticonFiles::serve(const std::string& path) {
  std::lock_guard lock(mutex_);
  // Counted before the lookup, so requests for missing files count too.
  ++requests_[path];
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

}  // namespace devserver
