/*
 * Decides when a language's phrase file is due for a check, fetches it over https, validates it
 * and stores it in the user's folder. updateLanguageBundleIfNeededForLang drives the work: it
 * reads the local file's modification date, and if that is old enough it subscribes to
 * downloadBundleForLang, validates the body on a queue of its own, then writes on the main loop.
 * The modification date is the only record of the last check. It is renewed after a write and when
 * the versions agree, while an error leaves it alone so that the next call tries again.
 */
#include "ui/language/KWLanguageUpdater.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/URL.h"
#include "platform/net/URLSession.h"
#include "rx/Rx.h"
#include "ui/language/KWLanguageHelper.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;

// File times and the platform clock meet through the system clock.
std::optional<platform::WallTime> modificationDate(const fs::path& path) {
  std::error_code ec;
  // A missing file comes back through ec as nullopt, which the caller takes as "never checked", so
  // the download goes ahead.
  auto t = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return std::chrono::time_point_cast<platform::WallTime::duration>(fs::file_time_type::clock::to_sys(t));
}

// Returns nullopt on success. It does not create the file, so a missing one gives an error. The
// time comes from the platform clock because the age check compares against that same clock.
std::optional<platform::Error> setModificationDateNow(const fs::path& path) {
  std::error_code ec;
  auto now = fs::file_time_type::clock::from_sys(platform::clock().now());
  fs::last_write_time(path, now, ec);
  if (ec)
    return platform::Error(platform::kPOSIXErrorDomain, ec.value(),
                           {{platform::kFilePathErrorKey, path.string()}});
  return std::nullopt;
}

std::string describeDate(platform::WallTime t) {
  const std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  // The text takes 25 characters for a four-digit year, as in "2022-12-21 04:00:00 +0000", plus
  // the terminator.
  char out[40];
  std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S +0000", &tm);
  return out;
}

// Both ways of finding a body too long, the capped transfer and the capped read of the saved file,
// end in this one error.
platform::Error tooLargeError(const std::string& url) {
  // NSURLErrorDataLengthExceedsMaximum
  return platform::Error(platform::kURLErrorDomain, -1103, {{"NSErrorFailingURLStringKey", url}});
}

// A status of 0 means there was no response at all. The status can also be 200, when the file is
// absent or the final address is not https.
platform::Error badResponseError(const std::string& url, int status) {
  return platform::Error(platform::kURLErrorDomain, platform::kURLErrorBadServerResponse,
                         {{"NSErrorFailingURLStringKey", url}, {"statusCode", status}});
}

rx::Scheduler validationScheduler() {
  // Built once, on first use, so that all updates validate on the same queue.
  static const rx::Scheduler scheduler = rx::Scheduler::queue("com.tolvan.language.validate");
  return scheduler;
}

}  // namespace

std::optional<std::string> KWLanguageUpdater::bundleDownloadURLForLang(std::string_view code) {
  // The code goes into the URL path as it is. The permitted characters need no escaping and cannot
  // add a path segment.
  if (!KWLanguageHelper::isSafeLanguageCode(code)) return std::nullopt;
  auto cdn = platform::Configuration::current()->service(platform::Environment::Live, "cdn");
  if (!cdn || cdn->host.empty()) return std::nullopt;
  // Always https: a configured plain-http CDN keeps its host, not its port.
  std::optional<int> port = cdn->scheme == "https" ? cdn->port : std::nullopt;
  auto url = platform::URL::make("https", cdn->host, port,
                                 "/zub/mobile/ios/languages/" + std::string(code) + ".json");
  if (!url) return std::nullopt;
  return url->absoluteString();
}

rx::Signal<platform::Bytes> KWLanguageUpdater::downloadBundleForLang(const std::string& code) const {
  return rx::Signal<platform::Bytes>::create(
      [code](const rx::Subscriber<platform::Bytes>& sub) -> rx::Disposable {
        auto path = KWLanguageHelper::filePathForLanguageCode(code);
        auto url = bundleDownloadURLForLang(code);
        if (!path || !url) {
          sub.sendError(KWErrorUtility::nilParamError());
          return rx::Disposable{};
        }
        // A missing file counts as version 0, so a CDN file of version 0.5 is then taken as the
        // same version and nothing is stored.
        const double localVersion = KWLanguageHelper::versionForLangFileAtPath(*path);
        KWLanguageHelper::consoleLog("[KWLanguage]: Downloading bundle at " + *url);
        platform::net::URLRequest request(*url);
        // A phrase file larger than any we read stops arriving as soon as it passes the cap.
        request.maxResponseBytes = KWLanguageHelper::kMaxPhraseFileBytes;
        auto task = platform::net::URLSession::shared().downloadTask(
            std::move(request),
            [sub, code, url = *url, path = *path, localVersion](
                const std::optional<platform::net::HTTPURLResponse>& response,
                const std::optional<fs::path>& file, const std::optional<platform::Error>& error) {
              // Tested before the general case, which would pass on the transfer's own error in
              // place of the one callers get for an oversized file.
              if (error &&
                  error->is(platform::kURLErrorDomain, platform::net::kURLErrorDataLengthExceedsMaximum))
                return sub.sendError(tooLargeError(url));
              if (error) return sub.sendError(*error);
              if (!response || response->statusCode != 200 || !file) {
                return sub.sendError(badResponseError(url, response ? response->statusCode : 0));
              }
              // The request starts on https, but a redirect can end elsewhere, so the address that
              // finally answered is checked before the body is read.
              auto final = platform::URL::parse(response->url);
              if (!final || final->scheme() != "https")
                return sub.sendError(badResponseError(url, response->statusCode));
              auto bytes = platform::readFile(*file, KWLanguageHelper::kMaxPhraseFileBytes);
              if (!bytes.ok()) {
                if (bytes.error().code() == platform::kFileReadTooLargeError)
                  return sub.sendError(tooLargeError(url));
                return sub.sendError(bytes.error());
              }
              // A body that is not JSON reads as version 0. Against a local version 3 the
              // difference is 3, so it goes on to validation and is refused there.
              const double remoteVersion = KWLanguageHelper::versionForLangBundle(bytes.value());
              // The difference counts in both directions, so a lower CDN version also replaces the
              // local file. Less than one apart is the same version: 6.6 and 7 differ by 0.4.
              if (std::fabs(localVersion - remoteVersion) < 1.0) {
                // The new date holds off the next check for another interval. A failure here is
                // only logged, and the signal still completes.
                auto dateError = setModificationDateNow(path);
                char versions[96];
                // A very large version can need over 300 digits with %f; snprintf cuts the text at
                // the end of the buffer.
                std::snprintf(versions, sizeof versions, "%f and %f", localVersion, remoteVersion);
                KWLanguageHelper::consoleLog("[KWLanguage]: (" + code +
                                             ") Same version as the one in file, not updating. " + versions +
                                             " " + (dateError ? dateError->describe() : "(null)"));
                return sub.sendCompleted();
              }
              sub.sendNext(std::move(bytes.value()));
              sub.sendCompleted();
            });
        task->resume();
        return rx::Disposable::action([task] { task->cancel(); });
      });
}

rx::Signal<rx::Unit> KWLanguageUpdater::updateLanguageBundleIfNeededForLang(const std::string& code) const {
  // The signal holds a copy, so it does not depend on the updater outliving it.
  auto self = *this;
  return rx::Signal<rx::Unit>::defer([self, code]() -> rx::Signal<rx::Unit> {
    auto path = KWLanguageHelper::filePathForLanguageCode(code);
    auto url = bundleDownloadURLForLang(code);
    // Both values are dereferenced below, so this test must come first.
    if (!path || !url) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilParamError());
    if (auto date = modificationDate(*path)) {
      const double age = std::chrono::duration<double>(platform::clock().now() - *date).count();
      // The absolute value also treats a file dated three hours ahead as fresh, while one dated
      // ten hours ahead is checked again instead of blocking checks until the clock catches up. An
      // age of exactly 28800 is due.
      if (std::fabs(age) < kCheckInterval) {
        KWLanguageHelper::consoleLog("[KWLanguage]: Not updating language file (" + code +
                                     ") as last update is " + describeDate(*date));
        return rx::Signal<rx::Unit>::empty();
      }
    }
    // Only the transfer is shared under the URL. The steps chained after it belong to each caller,
    // so each gets its own value or error.
    return kw_performSideEffect(self.downloadBundleForLang(code), *url)
        .deliverOn(validationScheduler())
        .flattenMap([](const platform::Bytes& bytes) {
          // Runs before the folder or file is touched, and off the main loop because parsing can
          // cover a body of up to 1 MiB.
          if (!KWLanguageHelper::validateLangBundle(bytes)) {
            return rx::Signal<platform::Bytes>::error(KWErrorUtility::wrongResultError());
          }
          return rx::Signal<platform::Bytes>::just(bytes);
        })
        .deliverOn(rx::Scheduler::main())
        .flattenMap([path = *path](const platform::Bytes& bytes) {
          std::error_code ec;
          fs::create_directories(path.parent_path(), ec);
          // An existing folder is no error for create_directories, so this is a real failure.
          if (ec) {
            return rx::Signal<rx::Unit>::error(platform::Error(
                platform::kPOSIXErrorDomain, ec.value(), {{platform::kFilePathErrorKey, path.string()}}));
          }
          // The old file stays whole if the write fails, and the caller gets a general error
          // without the cause. After a good write the file is dated by the platform clock; a
          // failure to date it is ignored because the new content is already in place.
          if (!platform::writeFileAtomically(path, bytes).ok()) {
            return rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError());
          }
          (void)setModificationDateNow(path);
          return rx::Signal<rx::Unit>::just(rx::Unit{});
        });
  });
}

}  // namespace tolvan
