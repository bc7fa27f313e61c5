#pragma once
// The archived server configurations: KWLiveConfigObj (live servers) and
// KWTestConfigObj (test servers). Each property is named "<prefix>_<key>";
// an update dictionary sets the property of each key it holds, when the value
// has the field's type, and saves. The built-in defaults come from the
// deployment configuration's host table of the environment. Which object is
// in force is the internal setting "KWUseTestEnv". Main loop only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

class KWFileManager;

class KWServerConfigObj {
 public:
  enum class FieldType { String, Integer, Double, Dictionary };
  struct Field {
    std::string key;  // the update key; the property is "<prefix>_<key>"
    FieldType type;
  };

  virtual ~KWServerConfigObj();

  const std::string& prefix() const { return prefix_; }
  const std::string& storeName() const { return storeName_; }
  bool isTest() const { return isTest_; }
  // The property names in declaration order.
  std::vector<std::string> propertyNames() const;
  bool hasProperty(const std::string& name) const;

  // Value of a property by name (null when unknown).
  nlohmann::json valueForProperty(const std::string& name) const;
  // False (and nothing changes) for an unknown name or a value of another type.
  bool setValueForProperty(const std::string& name, const nlohmann::json& value);

  // Sets each known key whose value has the field's type; skips the rest;
  // then saves once (also for a null dictionary).
  void updateWithDictionary(const nlohmann::json& dictionary);
  void saveObject();

  // The fields readers use.
  std::string primaryTCPDomain() const { return string("primaryTCPDomain"); }
  std::string primaryTCPBakDomain() const { return string("primaryTCPBakDomain"); }
  std::string primaryUDPDomain() const { return string("primaryUDPDomain"); }
  std::string initTCPDomain() const { return string("initTCPDomain"); }
  // Live object only; empty on the test object.
  std::string backupUDPIP() const { return string("backupUDPIP"); }
  std::string defaultCDN() const { return string("defaultCDN"); }
  std::string fileServer() const { return string("fileServer"); }
  std::int64_t networkLatencyThreshold() const;
  // The CDN base for a server region: its downloadCDN entry, else defaultCDN.
  std::string cdnBaseForRegion(const std::optional<std::string>& serverRegion) const;

  // The archive: one entry per property, plus the defaults it was made with.
  std::vector<std::uint8_t> archivedData() const;

 protected:
  KWServerConfigObj(std::string prefix, std::string storeName, bool isTest, std::vector<Field> fields,
                    std::shared_ptr<KWFileManager> fileManager);
  // Loads the store file, else the defaults; saves either way.
  void loadOrCreate();

 private:
  std::string string(const std::string& key) const;
  const Field* fieldForProperty(const std::string& name) const;
  nlohmann::json builtInDefaults() const;

  std::string prefix_;
  std::string storeName_;
  bool isTest_;
  std::vector<Field> fields_;
  std::shared_ptr<KWFileManager> fileManager_;
  std::unique_ptr<nlohmann::json> values_;    // property name -> value
  std::unique_ptr<nlohmann::json> defaults_;  // the built-in defaults in force
};

class KWLiveConfigObj : public KWServerConfigObj {
 public:
  // The process's object, made on first use with the file manager given then.
  static std::shared_ptr<KWLiveConfigObj> sharedInstance(const std::shared_ptr<KWFileManager>& fileManager);
  // A fresh object from the store (or defaults), not shared (tests).
  static std::shared_ptr<KWLiveConfigObj> load(const std::shared_ptr<KWFileManager>& fileManager);
  static void resetSharedInstance();

 private:
  explicit KWLiveConfigObj(std::shared_ptr<KWFileManager> fileManager);
};

class KWTestConfigObj : public KWServerConfigObj {
 public:
  static std::shared_ptr<KWTestConfigObj> sharedInstance(const std::shared_ptr<KWFileManager>& fileManager);
  static std::shared_ptr<KWTestConfigObj> load(const std::shared_ptr<KWFileManager>& fileManager);
  static void resetSharedInstance();

 private:
  explicit KWTestConfigObj(std::shared_ptr<KWFileManager> fileManager);
};

// The internal switch that picks the test servers (KWInternalSettings).
bool imServerUseTest();
// The configuration in force.
std::shared_ptr<KWServerConfigObj> currentServerConfig(const std::shared_ptr<KWFileManager>& fileManager);

}  // namespace tolvan
