#include "devserver/PhraseFiles.h"

#include "devserver/DevServer.h"

namespace devserver {
namespace {

constexpr std::string_view kPhraseFilesPrefix = "/zub/mobile/ios/languages/";

std::mutex& phraseFilesRegistryMutex() {
  static std::mutex m;
  return m;
}
// Held here so the routes' state lives as long as the server (a new server
// at the same address replaces the entry).
std::map<const DevServer*, std::shared_ptr<PhraseFiles>>& phraseFilesRegistry() {
  static std::map<const DevServer*, std::shared_ptr<PhraseFiles>> r;
  return r;
}

bool knownCode(const std::string& code) {
  static const char* codes[] = {"en", "zh-Hant", "zh-Hans", "th", "vi", "id", "ru", "ph"};
  for (const char* c : codes) {
    if (code == c) return true;
  }
  return false;
}

std::optional<PhraseFiles::Variant> variantNamed(const std::string& name) {
  using V = PhraseFiles::Variant;
  static const std::map<std::string, V> names = {{"current", V::Current},     {"outdated", V::Outdated},
                                                 {"future", V::FutureDated},  {"malformed", V::Malformed},
                                                 {"oversized", V::Oversized}, {"missing", V::Missing}};
  auto it = names.find(name);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::shared_ptr<PhraseFiles> PhraseFiles::install(DevServer& server) {
  auto files = std::make_shared<PhraseFiles>();
  {
    std::lock_guard lock(phraseFilesRegistryMutex());
    phraseFilesRegistry()[&server] = files;
  }
  std::weak_ptr<PhraseFiles> weak = files;
  server.router().get(std::string(kPhraseFilesPrefix) + "*", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    const std::string name = r.path.substr(kPhraseFilesPrefix.size());
    if (!self || name.size() <= 5 || name.substr(name.size() - 5) != ".json") return HttpResponse::notFound();
    auto body = self->body(name.substr(0, name.size() - 5));
    if (!body) return HttpResponse::notFound();
    return HttpResponse::text(std::move(*body), 200, "application/json");
  });
  server.router().put("/_devserver/languages/*", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    const auto body = r.json();
    const auto name = body.is_object() && body.contains("variant") && body["variant"].is_string()
                          ? body["variant"].get<std::string>()
                          : std::string();
    auto variant = variantNamed(name);
    if (!self || !variant) return HttpResponse::json({{"error", "unknown variant"}}, 400);
    self->setVariant(r.path.substr(std::string("/_devserver/languages/").size()), *variant);
    return HttpResponse::json({{"ok", true}});
  });
  return files;
}

std::shared_ptr<PhraseFiles> PhraseFiles::of(const DevServer& server) {
  std::lock_guard lock(phraseFilesRegistryMutex());
  auto it = phraseFilesRegistry().find(&server);
  return it == phraseFilesRegistry().end() ? nullptr : it->second;
}

void PhraseFiles::setFile(const std::string& code, double version, nlohmann::json translation) {
  std::lock_guard lock(mutex_);
  auto& file = files_[code];
  file.version = version;
  file.translation = std::move(translation);
}

PhraseFiles::File& PhraseFiles::fileLocked(const std::string& code) {
  // The app ships every phrase of every language: a language's file
  // overrides nothing until a test sets one of its own.
  return files_.try_emplace(code).first->second;
}

void PhraseFiles::setVariant(const std::string& code, Variant variant) {
  std::lock_guard lock(mutex_);
  fileLocked(code).variant = variant;
}

size_t PhraseFiles::requestCount(const std::string& code) const {
  std::lock_guard lock(mutex_);
  auto it = files_.find(code);
  return it == files_.end() ? 0 : it->second.requests;
}

std::optional<std::string> PhraseFiles::body(const std::string& code) {
  std::lock_guard lock(mutex_);
  if (!knownCode(code) && files_.find(code) == files_.end()) return std::nullopt;
  auto& file = fileLocked(code);
  ++file.requests;
  nlohmann::json doc = {
      {"last_updated", file.version}, {"version", file.version}, {"translation", file.translation}};
  switch (file.variant) {
    case Variant::Current:
      break;
    case Variant::Outdated:
      doc["last_updated"] = 0;
      doc["version"] = 0;
      break;
    case Variant::FutureDated:
      // A version stamped years ahead (seconds of 2100-01-01).
      doc["last_updated"] = 4102444800.0;
      doc["version"] = 4102444800.0;
      break;
    case Variant::Malformed:
      return std::string(R"({"last_updated": 9, "translation": {"ky_label_spin_refresh": "Ref)");
    case Variant::Oversized:
      doc["last_updated"] = file.version + 1;
      doc["translation"]["ky_padding"] = std::string(3 * 1024 * 1024, 'x');
      break;
    case Variant::Missing:
      return std::nullopt;
  }
  return doc.dump();
}

}  // namespace devserver
