/*
 * Wraps a JSON document in an archivable box, writes it as the root of a keyed archive under the
 * store's class name, and unwraps it again. Both directions first register that name with a
 * factory, which lets the unarchiver build the box. Failures come back as an empty optional. The
 * resource read is separate and goes straight from file to JSON, without an archive.
 */
#include "games/KWGameStoreArchive.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Resources.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

constexpr const char* kDocumentKey = "document";
// Equals 4194304 bytes; a file of exactly this size is still read.
constexpr std::uintmax_t kMaxResourceBytes = 4 * 1024 * 1024;

class KWGameStoreBox : public platform::Archivable {
 public:
  KWGameStoreBox(std::string className, nlohmann::json document)
      : className_(std::move(className)), document_(std::move(document)) {}
  // A missing document becomes JSON null, which unarchive then reports as no store.
  KWGameStoreBox(std::string className, platform::KeyedUnarchiver& coder)
      : className_(std::move(className)), document_(coder.decodeJSON(kDocumentKey).value_or(nullptr)) {}
  std::string archiveClassName() const override { return className_; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    coder.encodeJSON(document_, kDocumentKey);
  }
  const nlohmann::json& document() const { return document_; }

 private:
  std::string className_;
  nlohmann::json document_;
};

void registerBoxClass(const std::string& className) {
  static std::mutex mutex;
  static std::set<std::string> registered;
  std::lock_guard lock(mutex);
  // Each name is registered once per process; the lock keeps two threads from both seeing it as
  // new.
  if (!registered.insert(className).second) return;
  // The name is captured by value because the factory outlives this call and its reference
  // parameter.
  platform::registerArchivableClass(className, [className](platform::KeyedUnarchiver& coder) {
    return std::make_shared<KWGameStoreBox>(className, coder);
  });
}

}  // namespace

std::optional<platform::Bytes> KWGameStoreArchive::archive(const std::string& className,
                                                           const nlohmann::json& document) {
  registerBoxClass(className);
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(KWGameStoreBox(className, document));
  if (!data) return std::nullopt;
  return platform::Bytes(data->begin(), data->end());
}

std::optional<nlohmann::json> KWGameStoreArchive::unarchive(const std::string& className,
                                                            const platform::Bytes& data) {
  registerBoxClass(className);
  auto box = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWGameStoreBox>(data, className);
  // A null document counts as none, so archiving JSON null does not give it back.
  if (!box || !*box || (*box)->document().is_null()) return std::nullopt;
  return (*box)->document();
}

std::optional<nlohmann::json> KWGameStoreArchive::readResourceJSON(const std::string& name) {
  const auto path = platform::resourcePath(name);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The size is checked before the file is loaded, which bounds the memory used; a missing file
  // shows up here as an error code.
  if (ec || size > kMaxResourceBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses around the first iterator stop this line from being parsed as a function
  // declaration.
  platform::Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  nlohmann::json out;
  if (KWJSONAdaptor::parse(data, out)) return std::nullopt;
  return out;
}

}  // namespace tolvan
