/*
 * Resolves phrase keys to text in one current language and, for the installed table, feeds util's
 * lookups and the formatting locale. A choice of language ends in setCurrentLanguageCode, which
 * loads the maps and then starts an update check that may load them again. Lookups try the cache
 * first, then weigh the shipped, downloaded and English maps and store what they find; a reload
 * empties that cache. The mutex guards the shared slot alone, not the maps or the cache.
 */
#include "ui/language/KWLanguage.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "rx/Signal.h"
#include "util/DateFormatting.h"
#include "util/PhraseLookup.h"
#include "util/PluralRules.h"

namespace tolvan {
namespace {

// The mutex and the slot are function-local statics, so each exists from its first use, whatever
// the order in which globals are built.
std::mutex& sharedMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<KWLanguage>& sharedSlot() {
  static std::shared_ptr<KWLanguage> language;
  return language;
}

// Turns the two characters backslash and n into one line break; a backslash before anything else,
// or at the end, stays as it is.
std::string replaceLineBreaks(std::string phrase) {
  std::string out;
  out.reserve(phrase.size());
  for (size_t i = 0; i < phrase.size(); ++i) {
    if (phrase[i] == '\\' && i + 1 < phrase.size() && phrase[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(phrase[i]);
    }
  }
  return out;
}

std::optional<std::string> languageFind(const std::optional<KWPhraseMap>& map, std::string_view key) {
  if (!map) return std::nullopt;
  auto it = map->find(key);
  if (it == map->end()) return std::nullopt;
  return it->second;
}

}  // namespace

KWLanguage::KWLanguage(PreferredLanguageProvider preferredLanguage)
    : preferredLanguage_(std::move(preferredLanguage)) {}

// Ends the subscription to a running check together with the table.
KWLanguage::~KWLanguage() {
  updateSubscription_.dispose();
}

std::shared_ptr<KWLanguage> KWLanguage::create(PreferredLanguageProvider preferredLanguage) {
  // The constructor is private, so make_shared cannot be used. Loading waits until the object is
  // owned, because the update check takes a weak reference to it.
  std::shared_ptr<KWLanguage> language(new KWLanguage(std::move(preferredLanguage)));
  language->loadPreferedLanguage();
  return language;
}

std::shared_ptr<KWLanguage> KWLanguage::sharedInstance() {
  std::shared_ptr<KWLanguage> created;
  {
    // The lock is let go before create(): selecting a language and installing the table both take
    // this mutex, which is not recursive, so holding it would deadlock.
    std::lock_guard lock(sharedMutex());
    if (sharedSlot()) return sharedSlot();
  }
  created = create();
  setSharedInstance(created);
  return created;
}

void KWLanguage::setSharedInstance(std::shared_ptr<KWLanguage> language) {
  // Declared outside the locked block so that a replaced table is destroyed after the mutex is
  // released.
  std::shared_ptr<KWLanguage> old;
  {
    std::lock_guard lock(sharedMutex());
    old = std::exchange(sharedSlot(), language);
  }
  if (language) {
    // The lookups find the table through sharedInstance at each call and hold no reference to this
    // one, so they follow a later replacement.
    setPhraseLookup([](std::string_view key) { return localizedPhraseForKey(key); });
    setPluralPhraseLookup([](std::string_view key, double count) {
      auto shared = sharedInstance();
      return shared ? shared->localizedPluralPhrase(key, count) : std::string(key);
    });
    // Dates and numbers read as the phrases do.
    setFormattingLocale(localeIdForLanguageCode(language->currentLanguageCode()));
  } else {
    setPhraseLookup(nullptr);
    setPluralPhraseLookup(nullptr);
    setFormattingLocale(std::nullopt);
  }
}

std::string KWLanguage::devicePreferredLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string locale(value);
    // Cuts the encoding and modifier: "de_DE@euro" becomes "de_DE" and then "de-DE". "C.UTF-8"
    // becomes "C", which names no language, so the next variable is tried.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") continue;
    for (char& c : locale) {
      if (c == '_') c = '-';
    }
    return locale;
  }
  return "en";
}

const std::vector<KWLanguageItem>& KWLanguage::languages() {
  // Read once and kept for the life of the table; an empty list from an unreadable file is kept
  // too.
  if (!languages_)
    languages_ = KWLanguageHelper::loadLanguages(KWLanguageHelper::bundleDirectory() / "langs.json");
  return *languages_;
}

const std::vector<std::string>& KWLanguage::supportedLanguageCodes() {
  if (!supportedLanguageCodes_) {
    std::vector<std::string> codes;
    for (const auto& item : languages()) codes.push_back(item.filename);
    supportedLanguageCodes_ = std::move(codes);
  }
  return *supportedLanguageCodes_;
}

std::optional<std::string> KWLanguage::displayNameLanguageCode(std::string_view code) {
  for (const auto& item : languages()) {
    if (item.filename == code) return item.displayName;
  }
  return std::nullopt;
}

std::string KWLanguage::combineStrings(const std::vector<std::string>& strings) const {
  const std::string separator = currentLanguageCode_ == "zh-Hant" ? "" : " ";
  std::string out;
  for (size_t i = 0; i < strings.size(); ++i) {
    if (i) out += separator;
    out += strings[i];
  }
  return out;
}

// Gives 0 when the current code is not in the list.
int64_t KWLanguage::currentLanguageIntegerCode() {
  for (const auto& item : languages()) {
    if (item.filename == currentLanguageCode_) return item.notificationIntegerValue();
  }
  return 0;
}

// Asked after the prefix match has failed: neither "zh-HK" nor "zh-TW" begins with "zh-Hant".
std::optional<std::string> KWLanguage::additionalMatchRules(std::string_view device) {
  if (device == "zh-HK" || device == "zh-TW") return std::string("zh-Hant");
  return std::nullopt;
}

std::string KWLanguage::localeIdForLanguageCode(std::string_view code) {
  if (auto unicode = zubLangCodeToUnicode(code)) return *unicode;
  std::string id(code);
  for (char& c : id) {
    if (c == '-') c = '_';
  }
  return id;
}

// The list's "ph" is not the code that devices and ICU use for that language, so both matching and
// locale ids pass through here.
std::optional<std::string> KWLanguage::zubLangCodeToUnicode(std::string_view code) {
  if (code == "ph") return std::string("fil");
  return std::nullopt;
}

// The first code in list order that begins the device's language wins, so the order of the list
// matters where one code begins another. "en-SG" matches "en", and "fil-PH" matches "ph" by its
// prefix "fil".
std::string KWLanguage::matchPreferredLangCode(std::string_view device) {
  for (const auto& code : supportedLanguageCodes()) {
    const std::string prefix = zubLangCodeToUnicode(code).value_or(code);
    if (!prefix.empty() && device.substr(0, prefix.size()) == prefix) return code;
  }
  if (auto rule = additionalMatchRules(device)) return *rule;
  return "en";
}

void KWLanguage::loadPreferedLanguage() {
  setCurrentLanguageCode(matchPreferredLangCode(preferredLanguage_ ? preferredLanguage_() : "en"));
}

void KWLanguage::setAppPreferedLanguageCode(const std::optional<std::string>& code) {
  if (!code) return loadPreferedLanguage();
  const auto& codes = supportedLanguageCodes();
  if (std::find(codes.begin(), codes.end(), *code) != codes.end()) setCurrentLanguageCode(*code);
}

void KWLanguage::setCurrentLanguageCode(const std::string& code) {
  TOLVAN_ASSERT_MAIN();
  // Choosing the current language again neither reloads nor starts a check. The code is empty at
  // first, so the first choice passes.
  if (code == currentLanguageCode_) return;
  // Set before the reload, which reads the code from this field.
  currentLanguageCode_ = code;
  reloadLocalizedMap();
  bool shared = false;
  {
    std::lock_guard lock(sharedMutex());
    // During create() the table is not in the slot yet, so the locale is left alone here;
    // setSharedInstance sets it on installing the table.
    shared = sharedSlot().get() == this;
  }
  if (shared) setFormattingLocale(localeIdForLanguageCode(code));
  // A newer downloaded file reloads the maps once more; errors and "nothing
  // new" change nothing. The previous language's check is left to finish.
  updateSubscription_.dispose();
  // The weak reference lets the table be destroyed while a check runs; a result that comes later
  // is dropped.
  std::weak_ptr<KWLanguage> weak = platform::weakSelf(this);
  updateSubscription_ = updater_.updateLanguageBundleIfNeededForLang(code).subscribe(
      [weak](const rx::Unit&) {
        if (auto self = weak.lock()) self->reloadLocalizedMap();
      },
      [](const rx::Error&) {});
}

void KWLanguage::reloadLocalizedMap() {
  const std::string& code = currentLanguageCode_;
  auto bundlePath = KWLanguageHelper::bundlePathForLanguageCode(code);
  bundleMap_ = bundlePath ? KWLanguageHelper::languageMapForPath(*bundlePath) : std::nullopt;
  // The English file is already loaded as the bundle map, so it is copied instead of read again.
  if (code == "en") {
    englishMap_ = bundleMap_;
  } else {
    auto englishPath = KWLanguageHelper::bundlePathForLanguageCode("en");
    englishMap_ = englishPath ? KWLanguageHelper::languageMapForPath(*englishPath) : std::nullopt;
  }
  // Without a shipped file the version counts as 0, so a downloaded file with any positive version
  // is taken.
  const double bundleVersion = bundlePath ? KWLanguageHelper::versionForLangFileAtPath(*bundlePath) : 0;
  remoteMap_.reset();
  if (auto remotePath = KWLanguageHelper::filePathForLanguageCode(code)) {
    const double remoteVersion = KWLanguageHelper::versionForLangFileAtPath(*remotePath);
    // Strictly newer: at equal versions the shipped file is used and the downloaded map stays
    // empty.
    if (bundleVersion < remoteVersion) remoteMap_ = KWLanguageHelper::languageMapForPath(*remotePath);
  }
  // Cached phrases came from the old maps and would hide the new ones if they stayed.
  mergedMap_.clear();
  ++reloadCount_;
}

// Takes a downloaded phrase that fits, else the shipped one, else the English one, else the key.
std::string KWLanguage::localizedPhrase(std::string_view key) {
  if (key.empty()) return {};
  if (auto it = mergedMap_.find(key); it != mergedMap_.end()) return it->second;
  std::optional<std::string> phrase = languageFind(bundleMap_, key);
  auto remote = languageFind(remoteMap_, key);
  // Without a shipped phrase of this language, the English one says which
  // specifiers a downloaded phrase may hold.
  const auto reference = phrase ? phrase : languageFind(englishMap_, key);
  if (KWLanguageHelper::isValidRemotePhrase(remote, reference)) phrase = remote;
  if (!phrase) phrase = languageFind(englishMap_, key);
  // A missing key is returned without being cached, so cachedPhraseCount counts resolved phrases.
  if (!phrase) return std::string(key);
  auto resolved = replaceLineBreaks(std::move(*phrase));
  mergedMap_.emplace(std::string(key), resolved);
  return resolved;
}

// In English a count of 1 has the category "one", so the key "photos" is looked up as
// "photos#one"; a count of 5 is "other" and uses the plain key.
std::string KWLanguage::localizedPluralPhrase(std::string_view key, double count) {
  if (key.empty()) return {};
  const std::string category = pluralCategory(localeIdForLanguageCode(currentLanguageCode_), count);
  if (category != "other") {
    const std::string variant = std::string(key) + "#" + category;
    if (auto it = mergedMap_.find(variant); it != mergedMap_.end()) return it->second;
    // Only this language's own variant: English's "#one" is no form of another language.
    std::optional<std::string> phrase = languageFind(bundleMap_, variant);
    auto remote = languageFind(remoteMap_, variant);
    // A downloaded variant with no shipped counterpart is measured against the English phrase of
    // the plain key, since that should hold the same specifiers.
    if (KWLanguageHelper::isValidRemotePhrase(remote, phrase ? phrase : languageFind(englishMap_, key)))
      phrase = remote;
    if (phrase) {
      auto resolved = replaceLineBreaks(std::move(*phrase));
      mergedMap_.emplace(variant, resolved);
      return resolved;
    }
  }
  // Reached for "other" and for a missing variant. The miss is not cached under the variant's
  // name, so the variant is looked for again next time.
  return localizedPhrase(key);
}

std::string KWLanguage::localizedFormat(std::string_view key, std::initializer_list<PhraseArg> args) {
  return formatPhrase(localizedPhrase(key), args);
}

std::string localizedPhraseForKey(std::string_view key) {
  auto language = KWLanguage::sharedInstance();
  return language ? language->localizedPhrase(key) : std::string();
}

}  // namespace tolvan
