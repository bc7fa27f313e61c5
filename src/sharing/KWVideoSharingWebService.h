#pragma once
// The requests of the video-sharing upload, on the hub's web service and the
// shared URL session:
//  - the token service ("videosharing/api/token/get/" below the game portal
//    of the region): a JSON POST of the session key and the user id,
//    answering {"result": {"token"}} or {"error": [text, ...]}. It is only
//    ever sent over https, so the session key never travels in the clear;
//  - the upload service ("/rup"): a form POST of token, size and user id,
//    answering {"status", "message": upload URL};
//  - one PUT of a byte range to the upload URL ("Content-Range: bytes
//    O-E/T"), answered 201 with the video's address, 308 (incomplete) or 404;
//  - the probe: a PUT without a body ("Content-Range: bytes */*") whose 308
//    names the bytes the service holds ("0-B", or "0--1" for none).
// Hosts are deployment settings ("videoSharingToken", "videoSharingUpload").

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Result.h"
#include "rx/Signal.h"

namespace platform::net {
class URLSession;
}

namespace tolvan {

class KWWebServiceCore;

struct KWVideoSharingByteRange {
  uint64_t offset = 0;
  uint64_t length = 0;
};

class KWVideoSharingWebService {
 public:
  // `session` null: the shared URL session.
  KWVideoSharingWebService(std::shared_ptr<KWWebServiceCore> service, std::function<bool()> useTestServers,
                           std::function<std::string()> region, platform::net::URLSession* session = nullptr);

  // The token service's base ("https://.../", ending in "/"); empty when not configured.
  std::string videoUploadTokenURLForEnv() const;
  // The upload service ("<base>/rup"); empty when not configured.
  std::string videoUploadBaseURLForEnv() const;

  rx::Signal<std::string> requestVideoTokenKeyWithSessionKey(const std::string& sessionKey, uint64_t userID);
  rx::Signal<std::string> requestVideoUploadURLWithToken(const std::optional<std::string>& token,
                                                         uint64_t fileSize, uint64_t userID);
  using Data = std::shared_ptr<const platform::Bytes>;
  // Sends the range; sends the video's address on 201.
  rx::Signal<std::string> requestUploadVideo(Data data, KWVideoSharingByteRange range,
                                             const std::string& uploadURL) const;
  // The part of `total` bytes the service does not hold yet.
  rx::Signal<KWVideoSharingByteRange> probeVideoUpload(uint64_t total, const std::string& uploadURL) const;
  // Asks what the service holds, then sends only the rest.
  rx::Signal<std::string> continueVideoUpload(Data data, const std::string& uploadURL) const;

  // --- Reading the answers (outside input) ---------------------------------------
  static platform::Result<std::string> tokenFromAnswer(const nlohmann::json& answer);
  static platform::Result<std::string> uploadURLFromAnswer(const nlohmann::json& answer);
  // The judged answer of an upload PUT: the video's address or the error.
  static platform::Result<std::string> uploadResultFromAnswer(int status, const platform::Bytes& body);
  // The part still missing after a probe's 308 message of `total` bytes.
  static platform::Result<KWVideoSharingByteRange> missingRangeFromProbe(
      const std::optional<std::string>& message, uint64_t total);
  // "bytes O-E/T".
  static std::string contentRange(KWVideoSharingByteRange range, uint64_t total);

 private:
  struct Exchange {
    int status = 0;
    platform::Bytes body;
  };
  rx::Signal<Exchange> put(const std::string& uploadURL, std::optional<platform::Bytes> body,
                           const std::string& contentRange) const;

  std::shared_ptr<KWWebServiceCore> service_;
  std::function<bool()> useTestServers_;
  std::function<std::string()> region_;
  platform::net::URLSession* session_;
};

}  // namespace tolvan
