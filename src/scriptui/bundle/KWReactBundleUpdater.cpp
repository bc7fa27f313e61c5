/*
 * Runs a check as a chain of steps: update obtains a manifest from the kept record or the network,
 * consider decides on versions, signature and address, and download compares the hashes and writes
 * the files. Each step either passes control on or ends the check through finish. checking_ is set
 * in update and cleared in finish alone, so an exit between them that skipped finish would leave
 * later checks answered with "a check is running". The fetch callbacks hold the updater weakly and
 * answer the completion themselves when it has gone.
 */
#include "scriptui/bundle/KWReactBundleUpdater.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"
#include "platform/net/URLSession.h"
#include "platform/net/URLSessionTask.h"

namespace tolvan {

namespace {

bool isHTTPS(const std::string& url) {
  return url.rfind("https://", 0) == 0 && url.find_first_of(" \r\n\t") == std::string::npos;
}

void sessionFetch(const std::string& url, size_t maxBytes,
                  const KWReactBundleUpdater::FetchCompletion& done) {
  auto task = platform::net::URLSession::shared().dataTask(
      platform::net::URLRequest(url),
      [done, maxBytes](const std::optional<platform::net::HTTPURLResponse>& response,
                       const platform::Bytes& body, const std::optional<platform::Error>& error) {
        if (error || !response) return done(std::nullopt, "network");
        if (response->statusCode < 200 || response->statusCode > 299)
          return done(std::nullopt, "status " + std::to_string(response->statusCode));
        // The size is compared once the body has arrived whole: the cap decides what is passed on,
        // not how much is transferred.
        if (body.size() > maxBytes) return done(std::nullopt, "too large");
        done(std::string(body.begin(), body.end()), std::string());
      });
  task->resume();
}

}  // namespace

KWReactBundleUpdater::KWReactBundleUpdater(Fetch fetch)
    : fetch_(fetch ? std::move(fetch) : Fetch(sessionFetch)) {}

// A manifest without its bundle file counts as nothing installed, so a bundle that has been
// deleted is downloaded again even though its manifest is still there.
std::optional<KWReactManifest> KWReactBundleUpdater::installedManifest(const Paths& paths) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(paths.bundle, ec)) return std::nullopt;
  auto data = platform::readFile(paths.manifest, KWReactManifest::kMaxManifestBytes);
  if (!data) return std::nullopt;
  return KWReactManifest::fromText(
      std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

std::optional<KWReactBundleUpdater::FetchedManifest> KWReactBundleUpdater::lastFetched(
    const Paths& paths, const std::string& manifestURL) {
  if (paths.fetched.empty()) return std::nullopt;
  // The record wraps the manifest with its address and time, hence room for twice the manifest's
  // own limit.
  auto data = platform::readFile(paths.fetched, 2 * KWReactManifest::kMaxManifestBytes);
  if (!data) return std::nullopt;
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so reads as no record.
  auto record = nlohmann::json::parse(data->begin(), data->end(), nullptr, false);
  if (!record.is_object()) return std::nullopt;
  auto url = record.find("url");
  auto at = record.find("fetchedAt");
  auto manifest = record.find("manifest");
  // The record must belong to the address asked for: after a change of manifest address the old
  // record is ignored rather than reused.
  if (url == record.end() || !url->is_string() || *url != manifestURL || at == record.end() ||
      !at->is_number() || manifest == record.end())
    return std::nullopt;
  auto read = KWReactManifest::fromJSON(*manifest);
  if (!read) return std::nullopt;
  return FetchedManifest{std::move(*read), at->get<double>()};
}

// Called as soon as a manifest parses, before its signature is looked at, so a manifest that
// consider refuses is also reused within the window. A failed write is ignored, since it costs
// only another read at the next check.
void KWReactBundleUpdater::keepFetched(const Paths& paths, const std::string& manifestURL,
                                       const KWReactManifest& manifest) {
  if (paths.fetched.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(paths.fetched.parent_path(), ec);
  const nlohmann::json record{{"url", manifestURL},
                              {"fetchedAt", platform::clock().secondsSince1970()},
                              {"manifest", manifest.toJSON()}};
  (void)platform::writeFileAtomically(paths.fetched, record.dump() + "\n");
}

// The flag is cleared before the completion runs, so a completion may start the next check from
// inside its own call.
void KWReactBundleUpdater::finish(const Completion& completion, Outcome outcome, const std::string& reason) {
  checking_ = false;
  if (completion) completion(outcome, reason);
}

void KWReactBundleUpdater::update(const std::string& manifestURL, const Paths& paths,
                                  const std::optional<KWReactManifest>& bundled,
                                  const std::string& publicKeyPEM, Completion completion) {
  // One check at a time: an activation during a download changes nothing.
  if (checking_) {
    // Answered directly and not through finish, which would clear the flag that belongs to the
    // running check.
    if (completion) completion(Outcome::UpToDate, "a check is running");
    return;
  }
  if (!isHTTPS(manifestURL)) {
    if (completion) completion(Outcome::Failed, "the manifest is not an https address");
    return;
  }
  checking_ = true;
  if (auto kept = lastFetched(paths, manifestURL)) {
    // A time ahead of the clock (the clock was set back) is no reason to reuse.
    const double age = platform::clock().secondsSince1970() - kept->secondsSince1970;
    // A record read at 1000 s is reused at 1299 s (age 299) and read anew at 1300 s (age 300). On
    // this path the completion can run before update returns.
    if (age >= 0 && age < kManifestReuseSeconds) {
      consider(kept->manifest, paths, bundled, publicKeyPEM, completion);
      return;
    }
  }
  // The arguments are captured by value because the answer may come long after the caller's
  // references have ended.
  fetch_(manifestURL, KWReactManifest::kMaxManifestBytes,
         [weak = platform::weakSelf(this), manifestURL, paths, bundled, publicKeyPEM, completion](
             std::optional<std::string> body, const std::string& error) {
           auto self = weak.lock();
           if (!self) {
             if (completion) completion(Outcome::Failed, "cancelled");
             return;
           }
           // A body that does not parse is treated like a failed read: both leave remote empty and
           // go on to the kept record, here whatever its age. The record keeps its old time, so
           // the next check past the window asks the network again.
           std::optional<KWReactManifest> remote = body ? KWReactManifest::fromText(*body) : std::nullopt;
           if (remote) {
             keepFetched(paths, manifestURL, *remote);
           } else if (auto kept = lastFetched(paths, manifestURL)) {
             // A failed read falls back on the manifest read before, if any.
             remote = kept->manifest;
           }
           if (!remote)
             return self->finish(completion, Outcome::Failed, body ? "the manifest does not parse" : error);
           self->consider(*remote, paths, bundled, publicKeyPEM, completion);
         });
}

// Both comparisons must call for an update, so a remote newer than the installed copy but not than
// the bundled one is left alone. The signature is verified here for kept manifests as well as
// fresh ones, so a record altered on disk meets the same test before any download.
void KWReactBundleUpdater::consider(const KWReactManifest& remote, const Paths& paths,
                                    const std::optional<KWReactManifest>& bundled,
                                    const std::string& publicKeyPEM, const Completion& completion) {
  if (!KWReactManifest::bundleNeedsUpdate(remote, bundled) ||
      !KWReactManifest::bundleNeedsUpdate(remote, installedManifest(paths)))
    return finish(completion, Outcome::UpToDate, std::string());
  if (!remote.hasValidSignature(publicKeyPEM))
    return finish(completion, Outcome::Failed, "the manifest's signature does not verify");
  if (!isHTTPS(remote.bundleURL))
    return finish(completion, Outcome::Failed, "the bundle is not an https address");
  download(remote, paths, publicKeyPEM, completion);
}

void KWReactBundleUpdater::download(const KWReactManifest& remote, const Paths& paths, const std::string&,
                                    const Completion& completion) {
  fetch_(remote.bundleURL, kMaxBundleBytes,
         [weak = platform::weakSelf(this), remote, paths, completion](std::optional<std::string> body,
                                                                      const std::string& error) {
           auto self = weak.lock();
           if (!self) {
             if (completion) completion(Outcome::Failed, "cancelled");
             return;
           }
           auto finish = [&self](const Completion& done, Outcome outcome, const std::string& reason) {
             self->finish(done, outcome, reason);
           };
           if (!body) return finish(completion, Outcome::Failed, "download: " + error);
           // The hashes are taken over the body in memory, the same bytes that are written below,
           // and both comparisons come before the first write.
           if (platform::sha256Hex(*body) != *remote.sha256)
             return finish(completion, Outcome::Failed, "the bundle's SHA-256 does not match");
           if (!remote.md5 || platform::md5Hex(*body) != *remote.md5)
             return finish(completion, Outcome::Failed, "the bundle's MD5 does not match");
           std::error_code ec;
           std::filesystem::create_directories(paths.bundle.parent_path(), ec);
           std::filesystem::create_directories(paths.manifest.parent_path(), ec);
           if (!platform::writeFileAtomically(paths.bundle, *body))
             return finish(completion, Outcome::Failed, "the bundle cannot be written");
           // Only now does the manifest name the installed bundle.
           if (!platform::writeFileAtomically(paths.manifest, remote.toJSON().dump() + "\n"))
             return finish(completion, Outcome::Failed, "the manifest cannot be written");
           finish(completion, Outcome::Installed, std::string());
         });
}

}  // namespace tolvan
