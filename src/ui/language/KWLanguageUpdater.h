#pragma once
// Fetches a newer phrase file of a language from the content CDN and keeps it
// in Documents/Languages when its version differs from the local copy and it
// is a valid phrase file. Asks at most once per 8 hours per language: the
// modification date of the downloaded file records the last check.
//
// Safe forms: phrase files come over https only, only a 200 answer counts,
// and bodies over KWLanguageHelper::kMaxPhraseFileBytes are refused. A
// refused or broken body leaves the local file as it was.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"
#include "rx/Signal.h"

namespace tolvan {

class KWLanguageUpdater {
 public:
  // The 8-hour interval between checks, in seconds.
  static constexpr double kCheckInterval = 28800;

  // "https://<cdn>/zub/mobile/ios/languages/<code>.json" from the deployment
  // configuration's "cdn" host; nullopt for an unsafe code or no CDN host.
  static std::optional<std::string> bundleDownloadURLForLang(std::string_view code);

  // One value (and completion) after a new file was written; completes
  // without a value when the local file is fresh or the CDN has the same
  // version; fails on a transfer, validation or write error. Results arrive
  // on the main loop. Requests for one URL while a download runs share it.
  rx::Signal<rx::Unit> updateLanguageBundleIfNeededForLang(const std::string& code) const;
  // The body of the CDN's phrase file, or completion without a value when its
  // version equals the local one (which is then dated now). Disposing cancels.
  rx::Signal<platform::Bytes> downloadBundleForLang(const std::string& code) const;
};

}  // namespace tolvan
