#pragma once
// The video-sharing service's stand-in:
//  - the token service, "POST /videosharing/api/token/get/" over https only
//    (a plain-http request is refused with 403): a JSON body of
//    "session_key" and "uid" answers {"result": {"token"}}, or {"error":
//    [text]} for an unknown or expired key, a missing user id, or a key
//    registered for another user; the messenger's keys of app 10001 are good
//    for any user;
//  - the upload service, "POST /rup" (form: token, size, userid): {"status":
//    0, "message": upload URL} below the address the request came to,
//    status 2 for a size of 0 or above 64 MiB, status 1 for an unknown token;
//  - the uploads, "PUT /rup/upload/<id>" with "Content-Range: bytes
//    O-E/T": the bytes must continue what is stored (O equal to the stored
//    length, T the announced size); 201 with the video's address once all are
//    there ("<base>/video/<id>.mp4", served back as it came), else 308 naming the stored span ("0-B"); 404
//    for an upload it does not know. "bytes */*" (no body) probes: 308 with "0-B", or "0--1" when nothing is
//    stored; "bytes */T" (no body) answers 201 once all bytes are there.
// Tests break an upload in the middle (`breakNextUploadAfter`: the next PUT
// keeps its first bytes and loses its connection), script answers, forget
// uploads, and read what arrived. Thread-safe.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/WebApiSupport.h"

namespace devserver {

class DevServer;

class VideoSharingService {
 public:
  static constexpr size_t kMaxVideoBytes = 64u * 1024 * 1024;
  static constexpr const char* kTokenPath = "/videosharing/api/token/get/";
  static constexpr const char* kUploadURLPath = "/rup";
  static constexpr const char* kUploadPrefix = "/rup/upload/";

  static std::shared_ptr<VideoSharingService> install(DevServer& server);
  static std::shared_ptr<VideoSharingService> of(const DevServer& server);

  // --- Scripts -----------------------------------------------------------------------
  // A key of one user, until `expiry` (seconds of the platform clock) when given.
  void addSessionKey(const std::string& key, uint64_t uid, std::optional<int64_t> expiry = std::nullopt);
  // The next token request answers {"error": [text]}.
  void failNextTokenRequest(std::string text);
  // The next PUT with a body stores its first `bytes` and loses its connection.
  void breakNextUploadAfter(size_t bytes);
  // The next probe answers this status and message (none: no message).
  void scriptNextProbe(int status, std::optional<std::string> message);
  void forgetUploads();

  // --- Read-outs ---------------------------------------------------------------------
  struct Upload {
    uint64_t uid = 0;
    size_t size = 0;
    std::string stored;
    std::string base;  // the address the upload URL was asked at
    bool complete() const { return stored.size() == size; }
  };
  std::optional<Upload> upload(const std::string& id) const;
  std::vector<std::string> uploadIDs() const;
  int tokenRequests() const;
  // Body bytes that arrived for a part the upload already held (such a
  // range is refused).
  size_t overlappingBytes() const;
  // The "Content-Range" of every PUT, in order.
  std::vector<std::string> contentRanges() const;

 private:
  nlohmann::json token(const nlohmann::json& body, bool overTLS, int& status);
  nlohmann::json uploadURL(const std::map<std::string, std::string>& form, const std::string& base);
  nlohmann::json put(const std::string& id, const std::string& range, const std::string& body, int& status);

  mutable std::mutex mutex_;
  DevServer* server_ = nullptr;
  WebApiSessions sessions_{10001};
  std::map<std::string, uint64_t> tokens_;
  std::map<std::string, Upload> uploads_;
  std::optional<std::string> nextTokenError_;
  std::optional<size_t> breakAfter_;
  std::optional<std::pair<int, std::optional<std::string>>> nextProbe_;
  int tokenRequests_ = 0;
  size_t overlappingBytes_ = 0;
  uint64_t nextID_ = 0;
  std::vector<std::string> contentRanges_;
};

}  // namespace devserver
