#pragma once
// The phrase table: picks the current language (from the device, or the
// user's choice), keeps the shipped phrases of that language, a newer
// downloaded phrase file when there is one, and English as the fallback, and
// caches what it resolved. A downloaded phrase replaces the shipped one only
// when it holds the same specifiers; phrases are filled only by the safe
// formatter (util/PhraseFormatter.h), never by printf.
//
// Main loop only (lookups write the cache). Written to be owned by the hub
// later: `sharedInstance()` is the process-wide table the free functions use;
// `setSharedInstance` installs another.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rx/Disposable.h"
#include "ui/language/KWLanguageHelper.h"
#include "ui/language/KWLanguageItem.h"
#include "ui/language/KWLanguageUpdater.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

class KWLanguage : public std::enable_shared_from_this<KWLanguage> {
 public:
  // The device's first preferred language ("en-SG", "zh-HK", "fil-PH").
  using PreferredLanguageProvider = std::function<std::string()>;

  // Selects the device language at once (which may start a phrase-file check).
  static std::shared_ptr<KWLanguage> create(
      PreferredLanguageProvider preferredLanguage = devicePreferredLanguage);
  ~KWLanguage();

  static std::shared_ptr<KWLanguage> sharedInstance();
  // Also routes util's localizedPhrase() through the table; null forgets it.
  static void setSharedInstance(std::shared_ptr<KWLanguage> language);
  // From $LC_ALL, $LC_MESSAGES or $LANG ("en_US.UTF-8" → "en-US"), else "en".
  static std::string devicePreferredLanguage();

  // The phrase; the key itself when no map has it; "" for an empty key.
  std::string localizedPhrase(std::string_view key);
  // The phrase filled by the safe formatter.
  std::string localizedFormat(std::string_view key, std::initializer_list<PhraseArg> args);
  // The phrase for `count` things: the current language's variant
  // "key#<category>" for the plural category ICU's rules give the count, else
  // the key's own phrase (another language's variant never stands in).
  std::string localizedPluralPhrase(std::string_view key, double count);

  const std::string& currentLanguageCode() const { return currentLanguageCode_; }
  // The ICU locale id of a language code of the list ("fil" for "ph",
  // "zh_Hant" for "zh-Hant"): plural rules, dates and numbers.
  static std::string localeIdForLanguageCode(std::string_view code);
  // Nil selects from the device again; a supported code becomes current; any
  // other code is ignored.
  void setAppPreferedLanguageCode(const std::optional<std::string>& code);
  const std::vector<KWLanguageItem>& languages();
  const std::vector<std::string>& supportedLanguageCodes();
  std::optional<std::string> displayNameLanguageCode(std::string_view code);
  // Joined by one blank, or with nothing between them in "zh-Hant".
  std::string combineStrings(const std::vector<std::string>& strings) const;
  int64_t currentLanguageIntegerCode();

  // Internal steps, public for tests.
  void loadPreferedLanguage();
  std::string matchPreferredLangCode(std::string_view device);
  static std::optional<std::string> additionalMatchRules(std::string_view device);
  static std::optional<std::string> zubLangCodeToUnicode(std::string_view code);
  void setCurrentLanguageCode(const std::string& code);
  void reloadLocalizedMap();

  const std::optional<KWPhraseMap>& bundleMap() const { return bundleMap_; }
  const std::optional<KWPhraseMap>& remoteMap() const { return remoteMap_; }
  const std::optional<KWPhraseMap>& englishMap() const { return englishMap_; }
  size_t cachedPhraseCount() const { return mergedMap_.size(); }
  const KWLanguageUpdater& updater() const { return updater_; }
  // Bumped by every reload (tests watch it).
  uint64_t reloadCount() const { return reloadCount_; }

 private:
  explicit KWLanguage(PreferredLanguageProvider preferredLanguage);

  PreferredLanguageProvider preferredLanguage_;
  std::string currentLanguageCode_;
  std::optional<std::vector<KWLanguageItem>> languages_;
  std::optional<std::vector<std::string>> supportedLanguageCodes_;
  std::optional<KWPhraseMap> bundleMap_;
  std::optional<KWPhraseMap> remoteMap_;
  std::optional<KWPhraseMap> englishMap_;
  KWPhraseMap mergedMap_;
  KWLanguageUpdater updater_;
  rx::Subscription updateSubscription_;
  uint64_t reloadCount_ = 0;
};

// The shared table's phrase for the key ("" should it give nothing).
std::string localizedPhraseForKey(std::string_view key);

}  // namespace tolvan
