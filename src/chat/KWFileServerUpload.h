#pragma once
// One upload to the file server: the form that announces the file (its
// 64-character name: MD5 hex, length as 16 hex digits, "0" padding), then the
// content's 4,096-byte chunks and the thumbnail's, one multipart request at a
// time, each with the request id of the reply before it. A file the server
// already has is not sent again. Requests go through a URL connection queue;
// the signal sends the uploaded file once, or fails with the transport error
// or the server's ("ErrorStr" as domain, "ErrorCode" as code). Main loop.

#include <memory>
#include <string>

#include "chat/KWMediaShare.h"
#include "platform/foundation/Bytes.h"

namespace tolvan {

class URLConnectionQueue;

struct KWFileServerUploadRequest {
  std::string serverURL;  // the file server address ("https://host/fileserver")
  uint64_t sender = 0;
  std::string token;  // the web session key
  int64_t source = 0;
  int64_t fileType = 0;
  std::string version;
  std::string model;
  platform::Bytes content;
  platform::Bytes thumbnail;  // may be empty
};

class KWFileServerUpload {
 public:
  static constexpr size_t kChunkSize = 4096;

  static std::string md5ForContent(const platform::Bytes& content);
  static std::string fileNameForContent(const platform::Bytes& content);
  static size_t chunkCount(size_t bytes) { return (bytes + kChunkSize - 1) / kChunkSize; }

  // `queue` null: the shared request queue.
  static rx::Signal<KWFileClientUploadItem> upload(KWFileServerUploadRequest request,
                                                   std::shared_ptr<URLConnectionQueue> queue = nullptr);
};

}  // namespace tolvan
