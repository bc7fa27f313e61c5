/*
 * Takes files in by an announce followed by numbered chunks and serves them back whole or in
 * ranges. The announce checks the name and the chunk count and opens an Upload under a request id;
 * a chunk finds its Upload by that id, and the last one has the collected content compared with
 * the name before it moves into files_. The setters change flags the upload handler reads, so a
 * test can script refusals. One mutex guards the files, the open uploads and the flags.
 */
#include "devserver/FileServer.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/WeakSelf.h"

namespace devserver {
namespace {

// With bare only the numeric code is sent. The token refusal and the scripted chunk failure pass
// it on; the other refusals keep their text.
HttpResponse fileServerFailure(int status, const std::string& text, bool bare = false) {
  if (bare) return HttpResponse::json({{"ErrorCode", status}}, status);
  return HttpResponse::json({{"ErrorStr", text}, {"ErrorCode", status}}, status);
}

bool isHex(const std::string& s) {
  return s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The content length a valid file name announces; none for a malformed name.
std::optional<size_t> announcedLength(const std::string& name) {
  // The size test comes first because substr(48) throws on a shorter name. A name for 5000 bytes
  // has 32 digest digits, then 0000000000001388, then 16 zeros, and gives 5000. Upper-case hex is
  // refused.
  if (name.size() != 64 || !isHex(name.substr(0, 48)) || name.substr(48) != std::string(16, '0'))
    return std::nullopt;
  return static_cast<size_t>(std::stoull(name.substr(32, 16), nullptr, 16));
}

// Rounds up: 5000 bytes need 2 chunks, 4096 need 1, and 0 need none.
size_t chunksOf(size_t bytes) {
  return (bytes + FileServer::kChunkSize - 1) / FileServer::kChunkSize;
}

// "bytes=A-B" within `size`.
std::optional<std::pair<size_t, size_t>> byteRange(const std::string& header, size_t size) {
  unsigned long long first = 0, last = 0;
  // Both ends must be given, so an open range such as bytes=5- is refused. The end is cut to the
  // last byte: bytes=4096-8191 of 5000 bytes becomes 4096 to 4999. An empty file fails the first
  // >= size test, so size - 1 cannot wrap.
  if (std::sscanf(header.c_str(), "bytes=%llu-%llu", &first, &last) != 2 || first > last || first >= size) {
    return std::nullopt;
  }
  return std::make_pair(static_cast<size_t>(first), std::min<size_t>(static_cast<size_t>(last), size - 1));
}

}  // namespace

std::string FileServer::fileNameFor(const std::string& content) {
  char length[17];
  // Sixteen digits and the terminator fill the 17 bytes exactly.
  std::snprintf(length, sizeof length, "%016llx", static_cast<unsigned long long>(content.size()));
  std::string name = platform::md5Hex(content) + length;
  name.resize(64, '0');
  return name;
}

void FileServer::putFile(const std::string& name, std::string bytes) {
  std::lock_guard lock(mutex_);
  files_[name] = std::move(bytes);
}

void FileServer::removeFile(const std::string& name) {
  std::lock_guard lock(mutex_);
  files_.erase(name);
  files_.erase(name + "_tn");
}

std::optional<std::string> FileServer::file(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = files_.find(name);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

void FileServer::failNextChunks(int count) {
  std::lock_guard lock(mutex_);
  failChunks_ = count;
}

void FileServer::setRotateRequestIDs(bool rotate) {
  std::lock_guard lock(mutex_);
  rotate_ = rotate;
}

void FileServer::setRequiredToken(std::string token) {
  std::lock_guard lock(mutex_);
  requiredToken_ = std::move(token);
}

void FileServer::setAnnouncedFileName(std::optional<std::string> name) {
  std::lock_guard lock(mutex_);
  announcedName_ = std::move(name);
}

void FileServer::setDropChunkRequestID(bool drop) {
  std::lock_guard lock(mutex_);
  dropChunkRequestID_ = drop;
}

void FileServer::setRefuseWithoutErrorStr(bool bare) {
  std::lock_guard lock(mutex_);
  bareRefusals_ = bare;
}

size_t FileServer::chunkRequests() const {
  std::lock_guard lock(mutex_);
  return chunkRequests_;
}

std::string FileServer::newRequestIDLocked() {
  return "req-" + std::to_string(nextRequestID_++);
}

void FileServer::install(DevServer& server) {
  const std::string prefix = kPrefix;
  server.router().post(prefix + "/upload", [weak = platform::weakSelf(this)](const HttpRequest& r) {
    auto me = weak.lock();
    if (!me) return HttpResponse::notFound();
    auto type = r.header("Content-Type").value_or("");
    std::lock_guard lock(me->mutex_);
    if (type.rfind("multipart/form-data", 0) != 0) {
      // The announce.
      auto form = r.formParams();
      const std::string name = form["filename"];
      auto length = announcedLength(name);
      if (form["token"].empty() || (!me->requiredToken_.empty() && form["token"] != me->requiredToken_)) {
        return fileServerFailure(403, "error_token", me->bareRefusals_);
      }
      if (!length || form["chunksize"] != "4") return fileServerFailure(400, "error_params");
      // Only the reply carries the scripted name; the upload is still filed under the real one.
      const std::string given = me->announcedName_.value_or(name);
      if (me->files_.count(name)) return HttpResponse::json({{"FileExist", true}, {"FileName", given}});
      Upload upload;
      upload.fileName = name;
      upload.chunkCount = std::atoi(form["chunknum"].c_str());
      // Content of 8193 bytes with a 100-byte thumbnail is announced as 4 chunks, 3 of them
      // content. Without a thumbnail the count must match exactly, and text that is no number
      // reads as 0.
      upload.hasThumbnail = form["tn"] == "_tn";
      // The thumbnail's chunks are the ones beyond the content's.
      if (upload.chunkCount < static_cast<int>(chunksOf(*length)) || upload.chunkCount > 1 << 16 ||
          (!upload.hasThumbnail && upload.chunkCount != static_cast<int>(chunksOf(*length)))) {
        return fileServerFailure(400, "error_chunknum");
      }
      std::string id = me->newRequestIDLocked();
      me->uploads_[id] = std::move(upload);
      return HttpResponse::json({{"FileExist", false}, {"FileName", given}, {"RequestID", id}});
    }
    // One chunk.
    ++me->chunkRequests_;
    // A scripted failure leaves nextChunk alone, so the client can send the same chunk again.
    if (me->failChunks_ > 0) {
      --me->failChunks_;
      return fileServerFailure(500, "error_chunk", me->bareRefusals_);
    }
    std::map<std::string, std::string> fields;
    const MultipartPart* data = nullptr;
    auto parts = r.multipart();
    for (const auto& p : parts) {
      if (p.filename) {
        data = &p;
      } else {
        fields[p.name] = p.body;
      }
    }
    auto it = me->uploads_.find(fields["requestID"]);
    if (it == me->uploads_.end()) return fileServerFailure(404, "error_request_id");
    Upload& upload = it->second;
    // The announce accepted this name, so its length is present here.
    const size_t contentChunks = chunksOf(*announcedLength(upload.fileName));
    const int chunk = std::atoi(fields["chunkID"].c_str());
    // Chunks must arrive in order and without repeats; a refused one leaves the upload open at the
    // same position.
    if (!data || data->body.size() > kChunkSize || chunk != upload.nextChunk)
      return fileServerFailure(400, "error_chunk");
    const bool isContent = static_cast<size_t>(chunk) < contentChunks;
    if (data->name != (isContent ? "file" : "_tn")) return fileServerFailure(400, "error_part");
    (isContent ? upload.content : upload.thumbnail) += data->body;
    ++upload.nextChunk;
    nlohmann::json reply = {{"ChunkID", chunk}, {"FileName", upload.fileName}};
    if (upload.nextChunk < upload.chunkCount) {
      // The id is copied and the upload moved out first, because erasing the entry ends both
      // it->first and the upload reference.
      std::string id = it->first;
      if (me->rotate_) {
        id = me->newRequestIDLocked();
        auto moved = std::move(upload);
        me->uploads_.erase(it);
        me->uploads_[id] = std::move(moved);
      }
      if (!me->dropChunkRequestID_) reply["RequestID"] = id;
      return HttpResponse::json(reply);
    }
    Upload done = std::move(upload);
    me->uploads_.erase(it);
    // The upload is already closed at this point, so after a mismatch the client has to announce
    // again. The name covers the digest and length of the content alone, not the thumbnail.
    if (me->fileNameFor(done.content) != done.fileName) return fileServerFailure(400, "error_md5");
    me->files_[done.fileName] = std::move(done.content);
    if (!done.thumbnail.empty()) me->files_[done.fileName + "_tn"] = std::move(done.thumbnail);
    return HttpResponse::json(reply);
  });

  server.router().get(prefix + "/download/*", [this, prefix](const HttpRequest& r) {
    const std::string name = r.path.substr(prefix.size() + std::string("/download/").size());
    std::lock_guard lock(mutex_);
    auto it = files_.find(name);
    if (it == files_.end()) return fileServerFailure(404, "error_not_found");
    const std::string& bytes = it->second;
    if (auto range = r.header("Range")) {
      auto span = byteRange(*range, bytes.size());
      // The limit counts the bytes left after the cut: bytes=0-8191 of a 5000-byte file still asks
      // for 5000 and is refused.
      if (!span || span->second - span->first + 1 > kChunkSize) return fileServerFailure(416, "error_range");
      return HttpResponse::text(bytes.substr(span->first, span->second - span->first + 1), 206, "image/jpeg")
          .header("Content-Range", "bytes " + std::to_string(span->first) + "-" +
                                       std::to_string(span->second) + "/" + std::to_string(bytes.size()));
    }
    return HttpResponse::text(bytes, 200, "image/jpeg").header("Accept-Ranges", "bytes");
  });
}

}  // namespace devserver
