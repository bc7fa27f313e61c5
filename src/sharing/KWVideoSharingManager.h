#pragma once
// Video uploads to the video-sharing service, resumable. A token for the
// signed-in user (cached 90 minutes, encrypted, dropped at logout) gets an
// upload URL for the byte count; all bytes go up in one PUT. When that
// breaks off, the error carries a KWVideoSharingResult with the bytes and
// (once issued) the upload URL, which the caller keeps. Resuming probes
// which bytes the service holds and sends only the rest, in one PUT from
// the service's offset: bytes the service has are never sent again. An
// upload the service does not know (404), or a probe answer that makes no
// sense, starts over with a new upload URL; a resumed PUT that breaks again
// hands back the result once more, to be resumed later. Lives as long as
// the hub; main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/Bytes.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "sharing/KWVideoSharingWebService.h"
#include "sharing/model/KWVideoSharingResult.h"

namespace tolvan {

class KWVideoSharingManager : public KWManager, public KWNonSessionManager {
 public:
  static constexpr double kTokenTimeout = 5400;
  static constexpr const char* kTokenCachePath = "com.quorvalen.videoSharing.token";

  struct Hooks {
    // The signed-in user's session key for the token service's URL; a
    // guest's request fails with the wrong-session error.
    std::function<rx::Signal<std::string>(const std::string& tokenURL)> sessionKeyForURL;
    std::function<bool()> useTestServers;
    // Null: the shared URL session.
    platform::net::URLSession* urlSession = nullptr;
  };

  KWVideoSharingManager(KWClientStream& stream, Hooks hooks);
  explicit KWVideoSharingManager(KWClientStream& stream) : KWVideoSharingManager(stream, Hooks{}) {}

  // Each sends the video's address on the service and completes. The session
  // key argument is carried along; the key sent is the one the hook supplies.
  rx::Signal<std::string> uploadVideo(const platform::Bytes& data, const std::string& sessionKey);
  rx::Signal<std::string> continueVideoUpload(const KWVideoSharingResult& result,
                                              const std::string& sessionKey);
  rx::Signal<std::string> requestVideoSharingTokenWithSessionKeyIfNeeded(const std::string& sessionKey);
  rx::Signal<std::string> requestUploadURLWithToken(const std::optional<std::string>& token,
                                                    uint64_t fileSize);
  rx::Signal<std::string> requestUploadVideo(const platform::Bytes& data, const std::string& uploadURL);

  void willLogout() override;
  KWVideoSharingWebService& webService() { return webService_; }

 private:
  rx::Signal<std::string> upload(KWVideoSharingWebService::Data data);
  rx::Signal<std::string> resume(KWVideoSharingWebService::Data data, const std::string& uploadURL);

  Hooks hooks_;
  KWVideoSharingWebService webService_;
  rx::Subject<rx::Unit> invalidateToken_;
  std::shared_ptr<const rx::Signal<rx::Unit>> invalidateSignal_;
};

}  // namespace tolvan
