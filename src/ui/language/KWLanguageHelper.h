#pragma once
// Phrase files: where they are, how they read, and whether a downloaded phrase
// may stand in for the shipped one. A phrase file is a JSON object with
// "last_updated" (its version, a number) and "translation" (key → phrase).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "ui/language/KWLanguageItem.h"

namespace tolvan {

using KWPhraseMap = std::map<std::string, std::string, std::less<>>;

class KWLanguageHelper {
 public:
  // Downloaded phrase files larger than this are refused (1 MiB; the shipped
  // English file is a few kilobytes and grows with each feature).
  static constexpr size_t kMaxPhraseFileBytes = 1024 * 1024;

  // Language codes name files: letters, digits, "-" and "_", 1 to 16 of them.
  static bool isSafeLanguageCode(std::string_view code);

  // The shipped folder of phrase files and the language list (resources/languages).
  static std::filesystem::path bundleDirectory();
  // The shipped phrase file of the code, nullopt when there is none.
  static std::optional<std::filesystem::path> bundlePathForLanguageCode(std::string_view code);
  // "Languages" in the user's documents folder.
  static std::filesystem::path languagesFileDirectoryURL();
  // "<code>.json" in that folder (it need not exist); nullopt for an unsafe code.
  static std::optional<std::filesystem::path> filePathForLanguageCode(std::string_view code);

  // The language list; empty when the file is missing or broken. Entries
  // without a string "lang" are skipped.
  static std::vector<KWLanguageItem> loadLanguages(const std::filesystem::path& path);

  // "last_updated" as a double; 0 when the file is missing, empty, too large,
  // not JSON or lacks the member.
  static double versionForLangFileAtPath(const std::filesystem::path& path);
  static double versionForLangBundle(std::span<const uint8_t> bytes);
  // The "translation" object (string phrases only), nullopt when the file is
  // missing or its top level is not an object.
  static std::optional<KWPhraseMap> languageMapForPath(const std::filesystem::path& path);
  // JSON without error, an object at the top, with a "translation" member.
  static bool validateLangBundle(std::span<const uint8_t> bytes);

  // Whether a downloaded phrase may be used in place of the shipped one: not
  // empty, and equal to it, or the shipped one is absent or empty, or both
  // hold the same specifiers the same number of times.
  static bool isValidRemotePhrase(const std::optional<std::string>& remote,
                                  const std::optional<std::string>& local);
  // Each specifier ("%@", "%1$@", "%d", "%.2f", "#{name}", …) with its count;
  // nullopt for no phrase.
  static std::optional<std::map<std::string, int>> specifiersForPhrase(
      const std::optional<std::string>& phrase);

  // The phrase table's diagnostic lines (the console log, not KWLog). Tests
  // may capture them; null restores standard error.
  static void consoleLog(const std::string& line);
  static void setConsoleSink(std::function<void(const std::string&)> sink);
};

}  // namespace tolvan
