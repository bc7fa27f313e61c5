#pragma once
// The file server of image messages and avatars, under "/fileserver":
//  - POST "/fileserver/upload" with a form announces a file ("sender",
//    "token", "filename" = MD5 hex + length as 16 hex digits + "0" padding to
//    64, "chunknum", "chunksize" = 4, optional "tn" = "_tn"). A file the
//    server has answers {"FileExist": true, "FileName"}; otherwise the upload
//    is opened under a request id ({"FileExist": false, "FileName", "RequestID"}).
//  - POST "/fileserver/upload" as multipart with "requestID", "chunkID" and a
//    file part "file" (content) or "_tn" (thumbnail) of at most 4,096 bytes
//    adds the next chunk ({"ChunkID", "FileName", "RequestID"}); after the
//    last one the content must match the announced digest and length, and the
//    file (and "NAME_tn") is stored.
//  - GET and HEAD "/fileserver/download/NAME" (an optional "user_id" query is
//    ignored): the file, in 4,096-byte pieces with "Range: bytes=A-B", 404
//    when it is not there.
// Failures answer a non-200 status with {"ErrorStr", "ErrorCode"}. Tests
// script failed chunks, changed request ids and gone files. Thread-safe.

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace devserver {

class DevServer;

class FileServer : public std::enable_shared_from_this<FileServer> {
 public:
  static constexpr size_t kChunkSize = 4096;
  static constexpr const char* kPrefix = "/fileserver";

  void install(DevServer& server);

  // The 64-character name of a content.
  static std::string fileNameFor(const std::string& content);

  void putFile(const std::string& name, std::string bytes);
  void removeFile(const std::string& name);
  std::optional<std::string> file(const std::string& name) const;
  // The next `count` chunk requests fail with status 500.
  void failNextChunks(int count);
  // Every reply hands out a new request id (the client must use the latest).
  void setRotateRequestIDs(bool rotate);
  // Only this announce token is accepted (empty: any non-empty token).
  void setRequiredToken(std::string token);
  size_t chunkRequests() const;
  // Test faults of the replies: the announce names the file `name` (no
  // 64-hex name, say) instead of its own; a 200 chunk reply leaves out
  // "RequestID"; refusals leave out "ErrorStr".
  void setAnnouncedFileName(std::optional<std::string> name);
  void setDropChunkRequestID(bool drop);
  void setRefuseWithoutErrorStr(bool bare);

 private:
  struct Upload {
    std::string fileName;
    int chunkCount = 0;
    bool hasThumbnail = false;
    int nextChunk = 0;
    std::string content;
    std::string thumbnail;
  };
  std::string newRequestIDLocked();

  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::map<std::string, Upload> uploads_;  // by request id
  int failChunks_ = 0;
  bool rotate_ = false;
  std::string requiredToken_;
  size_t chunkRequests_ = 0;
  std::optional<std::string> announcedName_;
  bool dropChunkRequestID_ = false;
  bool bareRefusals_ = false;
  uint64_t nextRequestID_ = 1;
};

}  // namespace devserver
