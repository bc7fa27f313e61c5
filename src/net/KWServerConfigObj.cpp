#include "net/KWServerConfigObj.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "util/JSONNumbers.h"
#include "util/KWFileManager.h"
#include "util/KWInternalSettings.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using FieldType = KWServerConfigObj::FieldType;
using Field = KWServerConfigObj::Field;

constexpr const char* kDefaultsKey = "KWConfigDefaults";

std::vector<Field> liveFields() {
  return {{"primaryTCPDomain", FieldType::String},
          {"primaryTCPBakDomain", FieldType::String},
          {"primaryUDPDomain", FieldType::String},
          {"initTCPDomain", FieldType::String},
          {"backupUDPIP", FieldType::String},
          {"defaultCDN", FieldType::String},
          {"backupCDN", FieldType::String},
          {"downloadCDN", FieldType::Dictionary},
          {"emoticonCDNPath", FieldType::String},
          {"oldAvatarSystemCDNPath", FieldType::String},
          {"oldAvatarCustomURL", FieldType::String},
          {"fileServer", FieldType::String},
          {"networkLatencyThreshold", FieldType::Integer},
          {"DNSResolveThreshold", FieldType::Double}};
}

std::vector<Field> testFields() {
  return {{"primaryTCPDomain", FieldType::String},
          {"primaryTCPBakDomain", FieldType::String},
          {"primaryUDPDomain", FieldType::String},
          {"initTCPDomain", FieldType::String},
          {"defaultCDN", FieldType::String},
          {"backupCDN", FieldType::String},
          {"downloadCDN", FieldType::Dictionary},
          {"emoticonBasePath", FieldType::String},
          {"oldAvatarSystemCDNPath", FieldType::String},
          {"oldAvatarCustomURL", FieldType::String},
          {"fileServer", FieldType::String},
          {"networkLatencyThreshold", FieldType::Integer},
          {"DNSResolveThreshold", FieldType::Double}};
}

bool fits(FieldType type, const nlohmann::json& value) {
  switch (type) {
    case FieldType::String:
      return value.is_string();
    case FieldType::Integer:
      // A whole number a signed 64-bit field holds; 2^63 and past are refused, not wrapped.
      return value.is_number_integer() && jsonInt64(value).has_value();
    case FieldType::Double:
      return value.is_number();
    case FieldType::Dictionary: {
      if (!value.is_object()) return false;
      for (const auto& [k, v] : value.items()) {
        if (!v.is_string()) return false;
      }
      return true;
    }
  }
  return false;
}

// The archive of one object: typed entries by property name.
class ConfigArchive : public platform::Archivable {
 public:
  ConfigArchive(std::string className, std::vector<Field> fields, std::string prefix, nlohmann::json values,
                nlohmann::json defaults)
      : className_(std::move(className)),
        fields_(std::move(fields)),
        prefix_(std::move(prefix)),
        values_(std::move(values)),
        defaults_(std::move(defaults)) {}
  ConfigArchive(platform::KeyedUnarchiver& coder, std::vector<Field> fields, std::string prefix)
      : className_(coder.className()),
        fields_(std::move(fields)),
        prefix_(std::move(prefix)),
        values_(nlohmann::json::object()) {
    for (const Field& f : fields_) {
      const std::string name = prefix_ + "_" + f.key;
      if (!coder.containsValueForKey(name)) continue;
      switch (f.type) {
        case FieldType::String:
          if (auto s = coder.decodeString(name)) values_[name] = *s;
          break;
        case FieldType::Integer:
          values_[name] = coder.decodeInt64(name);
          break;
        case FieldType::Double:
          values_[name] = coder.decodeDouble(name);
          break;
        case FieldType::Dictionary:
          if (auto j = coder.decodeJSON(name); j && fits(f.type, *j)) values_[name] = *j;
          break;
      }
    }
    if (auto d = coder.decodeJSON(kDefaultsKey); d && d->is_object()) defaults_ = *d;
  }
  std::string archiveClassName() const override { return className_; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    for (const Field& f : fields_) {
      const std::string name = prefix_ + "_" + f.key;
      auto it = values_.find(name);
      if (it == values_.end()) continue;
      switch (f.type) {
        case FieldType::String:
          coder.encodeString(it->get<std::string>(), name);
          break;
        case FieldType::Integer:
          coder.encodeInt64(it->get<std::int64_t>(), name);
          break;
        case FieldType::Double:
          coder.encodeDouble(it->get<double>(), name);
          break;
        case FieldType::Dictionary:
          coder.encodeJSON(*it, name);
          break;
      }
    }
    if (defaults_.is_object()) coder.encodeJSON(defaults_, kDefaultsKey);
  }
  const nlohmann::json& values() const { return values_; }
  const nlohmann::json& defaults() const { return defaults_; }

 private:
  std::string className_;
  std::vector<Field> fields_;
  std::string prefix_;
  nlohmann::json values_;
  nlohmann::json defaults_;
};

void registerConfigArchives() {
  static const bool registered = [] {
    platform::registerArchivableClass("KWLiveConfigObj", [](platform::KeyedUnarchiver& coder) {
      return std::make_shared<ConfigArchive>(coder, liveFields(), "KWLiveConfig");
    });
    platform::registerArchivableClass("KWTestConfigObj", [](platform::KeyedUnarchiver& coder) {
      return std::make_shared<ConfigArchive>(coder, testFields(), "KWTestConfig");
    });
    return true;
  }();
  (void)registered;
}

std::string hostPort(const platform::Configuration& c, platform::Environment env, const char* service) {
  auto s = c.service(env, service);
  return s && !s->host.empty() ? s->hostPort() : std::string();
}

std::string baseURL(const platform::Configuration& c, platform::Environment env, const char* service,
                    const char* suffix) {
  auto s = c.service(env, service);
  return s && !s->host.empty() ? s->baseURL() + suffix : std::string();
}

}  // namespace

KWServerConfigObj::KWServerConfigObj(std::string prefix, std::string storeName, bool isTest,
                                     std::vector<Field> fields, std::shared_ptr<KWFileManager> fileManager)
    : prefix_(std::move(prefix)),
      storeName_(std::move(storeName)),
      isTest_(isTest),
      fields_(std::move(fields)),
      fileManager_(std::move(fileManager)),
      values_(std::make_unique<nlohmann::json>(nlohmann::json::object())),
      defaults_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

KWServerConfigObj::~KWServerConfigObj() = default;

nlohmann::json KWServerConfigObj::builtInDefaults() const {
  const auto config = platform::Configuration::current();
  const auto env = isTest_ ? platform::Environment::Test : platform::Environment::Live;
  nlohmann::json d = nlohmann::json::object();
  auto set = [&](const char* key, nlohmann::json value) { d[prefix_ + "_" + key] = std::move(value); };
  set("primaryTCPDomain", hostPort(*config, env, "messengerTCP"));
  set("primaryTCPBakDomain", hostPort(*config, env, "messengerTCPBackup"));
  set("primaryUDPDomain", hostPort(*config, env, "messengerUDP"));
  set("initTCPDomain", hostPort(*config, env, "messengerInit"));
  // The CDN bases are the live ones on both objects.
  set("defaultCDN", baseURL(*config, platform::Environment::Live, "cdn", "/"));
  set("backupCDN", baseURL(*config, platform::Environment::Live, "cdnMirror", "/"));
  set("oldAvatarSystemCDNPath", "mox/resource/avatar/");
  set("oldAvatarCustomURL", baseURL(*config, platform::Environment::Live, "avatarCDN", "/avatar/user/"));
  set("networkLatencyThreshold", 2);
  set("DNSResolveThreshold", 0.75);
  if (isTest_) {
    set("downloadCDN", nlohmann::json::object());
    set("emoticonBasePath", "mox/resource/emoji/");
    set("fileServer", baseURL(*config, env, "fileServer", "/"));
  } else {
    auto udpBackup = config->service(env, "messengerUDPBackup");
    set("backupUDPIP", udpBackup ? udpBackup->host : std::string());
    set("downloadCDN", nlohmann::json{{"ID", baseURL(*config, env, "cdnID", "/")},
                                      {"VN", baseURL(*config, env, "cdnVN", "/")}});
    set("emoticonCDNPath", "mox/resource/emoji/");
    set("fileServer", baseURL(*config, env, "fileServer", ""));
  }
  return d;
}

void KWServerConfigObj::loadOrCreate() {
  registerConfigArchives();
  const nlohmann::json defaults = builtInDefaults();
  *values_ = defaults;
  if (fileManager_) {
    if (auto data = fileManager_->loadFromRoot(storeName_)) {
      auto object = platform::KeyedUnarchiver::unarchivedObjectOfClassesFromData(*data, {prefix_ + "Obj"});
      if (object) {
        auto archive = std::dynamic_pointer_cast<ConfigArchive>(*object);
        if (archive) {
          // Stored values hold; a value still equal to the defaults it was
          // made with follows the deployment's current defaults (a new
          // devserver port, a moved host).
          for (const auto& [name, value] : archive->values().items()) {
            auto old = archive->defaults().find(name);
            if (old != archive->defaults().end() && *old == value) continue;
            (*values_)[name] = value;
          }
        }
      } else {
        KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWServerConfigObj"), "loadOrCreate", KWLogLevelError,
                             std::string_view("unreadable store %@, using defaults"), storeName_);
      }
    }
  }
  *defaults_ = defaults;
  saveObject();
}

std::vector<std::string> KWServerConfigObj::propertyNames() const {
  std::vector<std::string> names;
  for (const Field& f : fields_) names.push_back(prefix_ + "_" + f.key);
  return names;
}

const KWServerConfigObj::Field* KWServerConfigObj::fieldForProperty(const std::string& name) const {
  for (const Field& f : fields_) {
    if (name.size() == prefix_.size() + 1 + f.key.size() && name.compare(0, prefix_.size(), prefix_) == 0 &&
        name[prefix_.size()] == '_' && name.compare(prefix_.size() + 1, std::string::npos, f.key) == 0)
      return &f;
  }
  return nullptr;
}

bool KWServerConfigObj::hasProperty(const std::string& name) const {
  return fieldForProperty(name) != nullptr;
}

nlohmann::json KWServerConfigObj::valueForProperty(const std::string& name) const {
  auto it = values_->find(name);
  return it == values_->end() ? nlohmann::json() : *it;
}

bool KWServerConfigObj::setValueForProperty(const std::string& name, const nlohmann::json& value) {
  const Field* f = fieldForProperty(name);
  if (!f || !fits(f->type, value)) return false;
  (*values_)[name] = f->type == FieldType::Double ? nlohmann::json(value.get<double>()) : value;
  return true;
}

void KWServerConfigObj::updateWithDictionary(const nlohmann::json& dictionary) {
  if (dictionary.is_object()) {
    for (const auto& [key, value] : dictionary.items()) {
      const std::string name = prefix_ + "_" + key;
      if (!hasProperty(name)) continue;
      if (!setValueForProperty(name, value)) {
        KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWServerConfigObj"), "updateWithDictionary",
                             KWLogLevelError, std::string_view("skipped %@: value of the wrong type"), name);
      }
    }
  }
  saveObject();
}

std::vector<std::uint8_t> KWServerConfigObj::archivedData() const {
  ConfigArchive archive(prefix_ + "Obj", fields_, prefix_, *values_, *defaults_);
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(archive);
  return data ? std::move(*data) : std::vector<std::uint8_t>();
}

void KWServerConfigObj::saveObject() {
  if (!fileManager_) return;
  auto data = archivedData();
  if (data.empty()) return;
  auto fm = fileManager_;
  const std::string name = storeName_;
  fm->writeToRoot(name, std::move(data), [fm, name] { fm->skipBackupForPath(fm->rootPath() / name); });
}

std::string KWServerConfigObj::string(const std::string& key) const {
  auto it = values_->find(prefix_ + "_" + key);
  return it != values_->end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::int64_t KWServerConfigObj::networkLatencyThreshold() const {
  auto it = values_->find(prefix_ + "_networkLatencyThreshold");
  return it != values_->end() && it->is_number_integer() ? it->get<std::int64_t>() : 2;
}

std::string KWServerConfigObj::cdnBaseForRegion(const std::optional<std::string>& serverRegion) const {
  if (serverRegion) {
    auto it = values_->find(prefix_ + "_downloadCDN");
    if (it != values_->end() && it->is_object()) {
      auto entry = it->find(*serverRegion);
      if (entry != it->end() && entry->is_string()) return entry->get<std::string>();
    }
  }
  return defaultCDN();
}

// --- the two classes ---------------------------------------------------------

namespace {
std::shared_ptr<KWLiveConfigObj>& liveShared() {
  static std::shared_ptr<KWLiveConfigObj> shared;
  return shared;
}
std::shared_ptr<KWTestConfigObj>& testShared() {
  static std::shared_ptr<KWTestConfigObj> shared;
  return shared;
}
}  // namespace

KWLiveConfigObj::KWLiveConfigObj(std::shared_ptr<KWFileManager> fileManager)
    : KWServerConfigObj("KWLiveConfig", "com.quorvalen.KWLiveConfig.store", false, liveFields(),
                        std::move(fileManager)) {}

std::shared_ptr<KWLiveConfigObj> KWLiveConfigObj::load(const std::shared_ptr<KWFileManager>& fileManager) {
  std::shared_ptr<KWLiveConfigObj> object(new KWLiveConfigObj(fileManager));
  object->loadOrCreate();
  return object;
}

std::shared_ptr<KWLiveConfigObj> KWLiveConfigObj::sharedInstance(
    const std::shared_ptr<KWFileManager>& fileManager) {
  auto& shared = liveShared();
  if (!shared) shared = load(fileManager);
  return shared;
}

void KWLiveConfigObj::resetSharedInstance() {
  liveShared().reset();
}

KWTestConfigObj::KWTestConfigObj(std::shared_ptr<KWFileManager> fileManager)
    : KWServerConfigObj("KWTestConfig", "com.quorvalen.KWTestConfig.store", true, testFields(),
                        std::move(fileManager)) {}

std::shared_ptr<KWTestConfigObj> KWTestConfigObj::load(const std::shared_ptr<KWFileManager>& fileManager) {
  std::shared_ptr<KWTestConfigObj> object(new KWTestConfigObj(fileManager));
  object->loadOrCreate();
  return object;
}

std::shared_ptr<KWTestConfigObj> KWTestConfigObj::sharedInstance(
    const std::shared_ptr<KWFileManager>& fileManager) {
  auto& shared = testShared();
  if (!shared) shared = load(fileManager);
  return shared;
}

void KWTestConfigObj::resetSharedInstance() {
  testShared().reset();
}

bool imServerUseTest() {
  return KWInternalSettings::sharedInstance().imServerUseTest();
}

std::shared_ptr<KWServerConfigObj> currentServerConfig(const std::shared_ptr<KWFileManager>& fileManager) {
  if (imServerUseTest()) return KWTestConfigObj::sharedInstance(fileManager);
  return KWLiveConfigObj::sharedInstance(fileManager);
}

}  // namespace tolvan
