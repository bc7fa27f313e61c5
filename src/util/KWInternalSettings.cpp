/*
 * Keeps a JSON dictionary of switches, read from a user-defaults suite when an instance is built
 * and then served from memory. The setters change that copy alone; saveDictionary() has to follow
 * before a newly built instance sees the change. Reads by key pass through settingForKey(), which
 * answers nothing unless the instance was built with the tester flag. One shared instance lives in
 * a mutex-guarded slot, filled on first use.
 */
#include "util/KWInternalSettings.h"

#include <mutex>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/UserDefaults.h"

namespace tolvan {
namespace {

constexpr int kDictionaryVersion = 1;

std::mutex& sharedMutex() {
  static std::mutex m;
  return m;
}
std::unique_ptr<KWInternalSettings>& sharedSlot() {
  static std::unique_ptr<KWInternalSettings> instance;
  return instance;
}

KWInternalSettings::Presenter& presenterSlot() {
  static KWInternalSettings::Presenter presenter;
  return presenter;
}

}  // namespace

void KWInternalSettings::setInternalSettingPresenter(Presenter presenter) {
  presenterSlot() = std::move(presenter);
}

std::shared_ptr<void> KWInternalSettings::presentInternalSettingViewController() {
  // An empty presenter is turned away here because calling an empty std::function throws.
  if (!sharedInstance().isTesterConfiguration() || !presenterSlot()) return nullptr;
  return presenterSlot()();
}

KWInternalSettings& KWInternalSettings::sharedInstance() {
  std::lock_guard lock(sharedMutex());
  auto& slot = sharedSlot();
  if (!slot)
    slot = std::make_unique<KWInternalSettings>(
        platform::Configuration::current()->boolean("internalSettings.tester", false));
  return *slot;
}

// The slot owns the instance, so a reference taken from sharedInstance() earlier is dead after
// this; fetch it again. The same holds for installSharedInstance().
void KWInternalSettings::resetSharedInstance() {
  std::lock_guard lock(sharedMutex());
  sharedSlot().reset();
}

void KWInternalSettings::installSharedInstance(std::unique_ptr<KWInternalSettings> settings) {
  std::lock_guard lock(sharedMutex());
  sharedSlot() = std::move(settings);
}

KWInternalSettings::KWInternalSettings(bool testerConfiguration) : tester_(testerConfiguration) {
  auto stored = loadDictionary();
  if (stored) {
    auto version = stored->find(kVersionKey);
    // The type test comes before get, which would throw on a text. A version that is missing, "1"
    // as text, or 2 fails, and the whole stored dictionary is dropped, not merged.
    const bool current = version != stored->end() && version->is_number_integer() &&
                         version->get<int64_t>() == kDictionaryVersion;
    if (!current) stored.reset();
  }
  dictionary_ = stored ? *stored : nlohmann::json{{kEnableKey, false}, {kVersionKey, kDictionaryVersion}};
}

std::shared_ptr<platform::UserDefaults> KWInternalSettings::userDefaults() const {
  return platform::UserDefaults::suite(kGroupSuite);
}

std::optional<nlohmann::json> KWInternalSettings::loadDictionary() const {
  auto value = userDefaults()->objectForKey(kDictionaryKey);
  // A stored value that is no object counts as absent, so dictionary_ is an object and lookups by
  // key work on it.
  if (!value || !value->is_object()) return std::nullopt;
  return value;
}

void KWInternalSettings::saveDictionary() {
  auto defaults = userDefaults();
  defaults->setObject(dictionary_, kDictionaryKey);
  (void)defaults->synchronize();
}

std::optional<nlohmann::json> KWInternalSettings::settingForKey(const std::string& key) const {
  if (!tester_) return std::nullopt;
  auto found = dictionary_.find(key);
  if (found == dictionary_.end() || found->is_null()) return std::nullopt;
  return *found;
}

void KWInternalSettings::setSetting(const nlohmann::json& value, const std::string& key) {
  // Null is not stored, since settingForKey() would read it as absent anyway;
  // removeSettingForKey() is the way to clear a key.
  if (!tester_ || value.is_null()) return;
  dictionary_[key] = value;
}

void KWInternalSettings::removeSettingForKey(const std::string& key) {
  if (!tester_) return;
  dictionary_.erase(key);
}

void KWInternalSettings::setObject(nlohmann::json& out, const std::string& key) const {
  if (auto value = settingForKey(key)) out = *value;
}

bool KWInternalSettings::boolForKey(const std::string& key) const {
  auto value = settingForKey(key);
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  // Numbers count as switches too: 1 reads true and 0 false. Other kinds, such as the text "true",
  // read false.
  if (value->is_number()) return value->get<double>() != 0;
  return false;
}

bool KWInternalSettings::isEnabled() const {
  return boolForKey(kEnableKey);
}

void KWInternalSettings::setIsEnabled(bool enabled) {
  setSetting(enabled, kEnableKey);
}

}  // namespace tolvan
