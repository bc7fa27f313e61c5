// The client data files: the shipped copies, and the newer versions an init
// reply announces, fetched, verified against the signature key and applied.
// Safe forms: a file older than the one held is refused (a replayed signed
// file cannot downgrade), and files are written only once every file of the
// update has verified, so a failed download leaves the held files and
// versions as they were.
#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "net/KWClientFileVersion.h"
#include "net/KWLoginManager.h"
#include "net/KWRSA.h"
#include "net/KWServerConfigObj.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClientLogin.h"
#include "net/MoxTCPError.h"
#include "net/MoxUDPClient.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"
#include "platform/net/URLSession.h"
#include "platform/net/URLSessionTask.h"
#include "protocol/MoxDataUpdateFileGetReply.h"
#include "protocol/MoxDataUpdateFileInfo.h"
#include "rx/Rx.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using FileInfo = std::shared_ptr<MoxDataUpdateFileInfo>;
using FileInfos = std::vector<FileInfo>;

// A verified file waiting to be written.
struct Verified {
  // The record travels with its bytes because the write step needs its file id and version after
  // the download is over.
  FileInfo record;
  platform::Bytes data;
};
using VerifiedList = std::vector<Verified>;

// Gives the whole file or nothing. A path that is not a regular file, a file over 4 MiB (4,194,304
// bytes), a failed open and a short read all end as nullopt, so callers never see part of a file.
// An empty file is not a failure: the read is skipped and an empty buffer comes back.
std::optional<platform::Bytes> readFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > 4u * 1024 * 1024) return std::nullopt;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  platform::Bytes data(size);
  const std::size_t n = size ? std::fread(data.data(), 1, size, f) : 0;
  std::fclose(f);
  if (n != size) return std::nullopt;
  return data;
}

// The signature key: the configuration's PEM ("keys.fileSignaturePEM"), else
// the shipped "KWFileSignature.pub".
std::optional<platform::Bytes> signatureKey() {
  // A configured PEM wins over the shipped key file. The result is nullopt only when the setting
  // is empty and the resource cannot be read.
  const std::string pem = platform::Configuration::current()->string("keys.fileSignaturePEM");
  if (!pem.empty()) return platform::Bytes(pem.begin(), pem.end());
  return readFile(platform::resourcePath("KWFileSignature.pub"));
}

// rfind with start position 0 can only match at the beginning, so this is a prefix test, and it is
// case-sensitive. A URL holding a space, tab or line break is turned down whatever its scheme.
bool isDownloadURL(const std::string& url) {
  return (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) &&
         url.find_first_of(" \r\n\t") == std::string::npos;
}

// The messenger limits' list size, from the shared limits object above net.
std::size_t listSizeLimit(const KWLoginManager::Hooks& hooks, bool udp) {
  // Without a hook the limit is 5 records per request over UDP and 50 over TCP. The floor of 1
  // matters because the caller advances its loop by this value: 0 would never end, and a negative
  // number would turn huge in the cast to size_t.
  const std::int64_t limit = hooks.requestListSizeLimit ? hooks.requestListSizeLimit(udp) : (udp ? 5 : 50);
  return static_cast<std::size_t>(std::max<std::int64_t>(limit, 1));
}

// Every failure the update pipeline raises itself uses this one error, so a subscriber cannot tell
// a missing key from a bad signature.
platform::Error updateFailed() {
  return KWErrorUtility::wrongResultError();
}

}  // namespace

// The result can be null, and the callers in this class test it before use.
std::shared_ptr<KWClientFileVersion> KWLoginManager::fileVersionStore() const {
  return KWClientFileVersion::sharedFileVersionStore(stream().managerFile());
}

void KWLoginManager::streamDidLoadAllManagers() {
  checkAndCopyBundleFilesIfNeeded();
}

// Seeds the root folder from the app's resources. A file already there is left alone, so a version
// applied by an earlier update is not overwritten by the shipped copy at the next load.
void KWLoginManager::checkAndCopyBundleFilesIfNeeded() {
  auto fm = stream().managerFile();
  if (!fm) return;
  for (std::uint32_t raw = 1; raw <= 4; ++raw) {
    // Dereferenced unchecked, which relies on 1 to 4 all being valid raw ids. Change the loop
    // bounds together with the enum.
    const auto id = *clientFileIDFromRaw(raw);
    const std::string name = KWClientFileVersion::filePathWithFileID(id);
    if (fm->fileExistsInRoot(name)) continue;
    auto data = readFile(platform::resourcePath(clientFileResourceName(id)));
    if (!data) continue;
    // The backup exclusion is passed as a callback and names the written path, so it belongs after
    // the write. It captures fm by value to keep the file manager alive until then.
    fm->writeToRoot(name, std::move(*data), [fm, name] { fm->skipBackupForPath(fm->rootPath() / name); });
  }
}

// Turns announced records into requests, runs the update and reports the outcome on
// clientFileUpdates_. When there is nothing to ask for, it returns without sending any value
// there.
void KWLoginManager::checkAndUpdateClientFilesWithFileInfoArr(
    const std::vector<std::shared_ptr<MoxDataUpdateFileInfo>>& files, bool tcpMode) {
  auto versions = fileVersionStore();
  FileInfos wanted;
  for (const auto& record : files) {
    // A null record or an unknown id is skipped on its own and the rest of the list still counts.
    auto id = record ? clientFileIDFromRaw(record->fileId().value_or(0)) : std::nullopt;
    if (!id || !versions) continue;
    auto held = versions->versionForFileID(*id);
    if (!held) continue;
    // The request is a fresh record carrying only the id and the version held, not the announced
    // one. An id with no held version is not asked for.
    auto ask = std::make_shared<MoxDataUpdateFileInfo>();
    ask->setFileId(static_cast<std::uint32_t>(*id));
    ask->setFileVersion(*held);
    wanted.push_back(std::move(ask));
  }
  auto nonSession = stream().moxNonSessionTCPClient();
  if (wanted.empty()) {
    // The non-session connection is this update's to close. This early exit has to do it itself,
    // as the two handlers below do for success and failure.
    if (tcpMode && nonSession) nonSession->disconnect();
    return;
  }
  auto weak = platform::weakSelf(this);
  // The subscription is owned by lifetime_ and its handlers hold the manager weakly, so a running
  // update does not keep the manager alive.
  lifetime_.add(updateClientFilesWithFileInfoArr(wanted, tcpMode)
                    .subscribe(
                        [weak, tcpMode](const FileInfos&) {
                          auto me = weak.lock();
                          if (!me) return;
                          if (tcpMode) {
                            if (auto c = me->stream().moxNonSessionTCPClient()) c->disconnect();
                          }
                          // Reload comes before the signal so that whoever receives true already
                          // sees the new configuration. True means the pipeline ended without
                          // error; the list of applied files is not looked at, so it may be empty.
                          me->reloadConfigurations();
                          me->clientFileUpdates_.sendNext(true);
                        },
                        [weak, tcpMode](const platform::Error& error) {
                          auto me = weak.lock();
                          if (!me) return;
                          KWLog::KWLogInfoSelf(KWLogSource::instance("KWLoginManager", me.get()),
                                               "checkAndUpdateClientFiles", KWLogLevelError,
                                               std::string_view("client data file update failed: %@"), error);
                          if (tcpMode) {
                            if (auto c = me->stream().moxNonSessionTCPClient()) c->disconnect();
                          }
                          me->clientFileUpdates_.sendNext(false);
                        }));
}

rx::Signal<std::vector<std::shared_ptr<MoxDataUpdateFileInfo>>>
KWLoginManager::updateClientFilesWithFileInfoArr(
    const std::vector<std::shared_ptr<MoxDataUpdateFileInfo>>& wanted, bool tcpMode) {
  using Result = rx::Signal<FileInfos>;
  using Piece = rx::Signal<VerifiedList>;
  auto weak = platform::weakSelf(this);
  // Deferred, so the manager, the file manager and the key are looked up when someone subscribes,
  // and nothing is sent before that.
  return Result::defer([weak, wanted, tcpMode]() -> Result {
    auto me = weak.lock();
    auto fm = me ? me->stream().managerFile() : nullptr;
    auto router = me ? me->stream().moxPacketRouter() : nullptr;
    if (!me || !fm || !router) return Result::error(updateFailed());
    // Read before any request goes out: without a key nothing could be verified, so the update
    // fails at once.
    auto key = signatureKey();
    if (!key) return Result::error(updateFailed());
    // The helper's flag means UDP, hence the negation.
    const std::size_t limit = listSizeLimit(me->hooks_, !tcpMode);
    auto versions = me->fileVersionStore();

    // Downloads and verifies one reply's files; writes nothing.
    auto digest = [weak, key, versions](const FileInfos& files) -> Piece {
      // A reply with no files at all is an error, while a reply whose records are all skipped
      // below yields an empty list and lets the update go on.
      if (files.empty()) return Piece::error(updateFailed());
      std::vector<Piece> downloads;
      for (const auto& record : files) {
        if (!record || !record->downloadUrl() || !record->signature()) continue;
        auto id = clientFileIDFromRaw(record->fileId().value_or(0));
        if (!id || !isDownloadURL(*record->downloadUrl())) continue;
        // No downgrade: a file older than the one held is refused.
        auto held = versions ? versions->versionForFileID(*id) : std::nullopt;
        // Equal versions pass. With 7 held, 6 is skipped, while 7 and 8 are downloaded. With none
        // held, any stated version passes; a record without a version never does.
        if (!record->fileVersion() || (held && *record->fileVersion() < *held)) continue;
        // The fetch starts when this piece is subscribed to, and concat subscribes to one piece
        // after another, so files are downloaded in sequence.
        downloads.push_back(Piece::create([weak, record, key](const rx::Subscriber<VerifiedList>& s) {
          auto me = weak.lock();
          if (!me) {
            s.sendError(updateFailed());
            return rx::Disposable();
          }
          auto fetch = me->hooks_.fetchURL;
          auto done = [s, record, key](std::optional<platform::Bytes> data) {
            // No data and a failed signature check take the same exit. One such error ends the
            // whole concatenation, and with it the update. The signature can be dereferenced
            // because records without one were skipped above.
            if (!data || !KWRSA::verifyContents(*data, *record->signature(), *key)) {
              s.sendError(updateFailed());
              return;
            }
            s.sendNext(VerifiedList{Verified{record, std::move(*data)}});
            s.sendCompleted();
          };
          // The hook, when set, replaces the network session completely; both ways finish through
          // the same done callback, so verification applies to both.
          if (fetch) {
            fetch(*record->downloadUrl(), done);
          } else {
            auto task = platform::net::URLSession::shared().dataTask(
                platform::net::URLRequest(*record->downloadUrl()),
                [done](const std::optional<platform::net::HTTPURLResponse>& response,
                       const platform::Bytes& body, const std::optional<platform::Error>& error) {
                  // A transport error, a missing response or any status other than 200 becomes
                  // nullopt, which done turns into the update's error.
                  if (error || !response || response->statusCode != 200) return done(std::nullopt);
                  done(body);
                });
            task->resume();
          }
          return rx::Disposable();
        }));
      }
      if (downloads.empty()) return Piece::just({});
      // Joins the one-file lists into a single list, delivered once every download has completed.
      return Piece::concat(downloads).aggregate(VerifiedList(),
                                                [](VerifiedList all, const VerifiedList& one) {
                                                  all.insert(all.end(), one.begin(), one.end());
                                                  return all;
                                                });
    };

    std::vector<Piece> pieces;
    // Splits the request by the limit. With 4 files and a limit of 3 the chunks are [0, 3) and [3,
    // 4); min keeps the last one inside the list.
    for (std::size_t at = 0; at < wanted.size(); at += limit) {
      const FileInfos chunk(
          wanted.begin() + static_cast<std::ptrdiff_t>(at),
          wanted.begin() + static_cast<std::ptrdiff_t>(std::min(wanted.size(), at + limit)));
      // Deferred so that a chunk's request is sent only after the previous chunk has been
      // downloaded and verified. The manager may have gone by then, so it is locked again.
      pieces.push_back(Piece::defer([weak, chunk, tcpMode, digest]() -> Piece {
        auto m = weak.lock();
        auto r = m ? m->stream().moxPacketRouter() : nullptr;
        if (!m || !r) return Piece::error(updateFailed());
        auto toFiles = [digest](const std::shared_ptr<MoxProtobufObject>& body) -> Piece {
          // Both transports deliver a generic body; one of another type, or null, fails the update
          // here.
          auto reply = std::dynamic_pointer_cast<MoxDataUpdateFileGetReply>(body);
          if (!reply) return Piece::error(updateFailed());
          return digest(reply->files());
        };
        if (tcpMode) {
          return MoxRequest::send(MoxRequest::of(m->stream(), MoxRequestChannel::NonSession),
                                  [chunk](MoxTCPClient& c) { return requestUpdateFile(c, chunk); })
              .flattenMap(
                  [toFiles](const MoxReply<MoxProtobufObject>& answer) { return toFiles(answer.body); });
        }
        auto handle = m->stream().moxUDPClient()->requestUpdateFile(chunk);
        if (!handle) return Piece::error(updateFailed());
        // take(1) completes the stream after the first packet, which lets concat move on to the
        // next chunk.
        return r->didReceiveUDPPacketWithRequest(handle).take(1).flattenMap(
            [toFiles](const std::shared_ptr<MoxUDPPacket>& p) { return toFiles(p->body()); });
      }));
    }
    // Verified bytes of all chunks stay in memory until the last chunk is done. An error in any of
    // them skips the map step, so nothing has been written by then.
    return Piece::concat(pieces)
        .aggregate(VerifiedList(),
                   [](VerifiedList all, const VerifiedList& one) {
                     all.insert(all.end(), one.begin(), one.end());
                     return all;
                   })
        .map([weak](const VerifiedList& verified) -> FileInfos {
          // Every file verified: write them and record their versions.
          FileInfos applied;
          auto m = weak.lock();
          auto fm2 = m ? m->stream().managerFile() : nullptr;
          auto store = m ? m->fileVersionStore() : nullptr;
          if (!fm2 || !store) return applied;
          for (const Verified& v : verified) {
            // The id and version are dereferenced unchecked because digest passes on only records
            // with a known id and a stated version.
            const auto id = *clientFileIDFromRaw(*v.record->fileId());
            const std::string name = KWClientFileVersion::filePathWithFileID(id);
            fm2->writeToRoot(name, v.data, [fm2, name] { fm2->skipBackupForPath(fm2->rootPath() / name); });
            const std::uint32_t version = *v.record->fileVersion();
            store->setVersion(version, id);
            // The global version only rises: at 9, a file of version 7 leaves it at 9 and one of
            // version 12 makes it 12.
            if (store->globalVersion() < version) store->setGlobalVersion(version);
            applied.push_back(v.record);
          }
          // Saved once after the loop, so the stored versions are persisted only after every file
          // has been handed over for writing.
          store->save(*fm2);
          return applied;
        });
  });
}

// Feeds the files in the root folder to their live objects. A file that is missing or does not
// parse is skipped, and its object keeps the values it has.
void KWLoginManager::reloadConfigurations() {
  auto fm = stream().managerFile();
  if (!fm) return;
  for (KWClientFileID id :
       {KWClientFileID::liveConfig, KWClientFileID::testConfig, KWClientFileID::moxConstant}) {
    auto data = fm->loadFromRoot(KWClientFileVersion::filePathWithFileID(id));
    if (!data) continue;
    auto parsed = platform::parseBoundedJSON(*data);
    if (!parsed) continue;
    const nlohmann::json& json = *parsed;
    // Valid JSON that is not an object, such as an array, is passed on as JSON null, so the
    // receivers never get an array or a bare number.
    const nlohmann::json dictionary = json.is_object() ? json : nlohmann::json();
    switch (id) {
      case KWClientFileID::liveConfig:
        KWLiveConfigObj::sharedInstance(fm)->updateWithDictionary(dictionary);
        break;
      case KWClientFileID::testConfig:
        KWTestConfigObj::sharedInstance(fm)->updateWithDictionary(dictionary);
        break;
      // Of the three ids in the loop only moxConstant gets here. An id added to the list needs its
      // own case.
      default:
        if (hooks_.updateMoxConstants) hooks_.updateMoxConstants(dictionary);
        break;
    }
  }
}

}  // namespace tolvan
