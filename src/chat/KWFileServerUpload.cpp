/*
 * Runs one upload as a chain of requests: a form that announces the file, then one multipart
 * request per chunk, each started from the reply to the one before. The state sits in one Upload
 * that the pending callbacks share, which keeps it alive between requests. Content and thumbnail
 * chunks are numbered in a single run, content first. readReply turns each response into JSON or
 * an error, and an error ends the chain. Disposing only sets a flag that later steps check; it
 * does not cancel a request already queued.
 */
#include "chat/KWFileServerUpload.h"

#include <cstdio>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/MultipartFormData.h"
#include "platform/net/URLRequest.h"
#include "util/JSONNumbers.h"
#include "webapi/RZURLConnection.h"

namespace tolvan {
namespace {

constexpr const char* kUploadErrorDomain = "com.tolvan.fileclient";

// State of one running upload. The subscriber is optional only because the struct is made before
// it is filled in; it and both chunk counts are set before the first request, and sendChunk relies
// on them.
struct Upload {
  KWFileServerUploadRequest request;
  std::shared_ptr<URLConnectionQueue> queue;
  std::optional<rx::Subscriber<KWFileClientUploadItem>> subscriber;
  KWFileClientUploadItem item;
  size_t contentChunks = 0;
  size_t thumbnailChunks = 0;
  bool disposed = false;
};

// The reply's JSON object, or the error it stands for: the transport error,
// the server's error of a non-200 status, or an unreadable body.
std::variant<nlohmann::json, platform::Error> readReply(
    const std::optional<platform::net::HTTPURLResponse>& response, const platform::Bytes& body,
    const std::optional<platform::Error>& error) {
  if (error) return *error;
  // A body that does not parse becomes null instead of failing here, so a non-200 status is still
  // reported with its own code.
  auto json = platform::parseBoundedJSON(body).value_or(nullptr);
  // No response counts as status 0, which takes the error path below.
  const int status = response ? response->statusCode : 0;
  if (status != 200) {
    // Domain and code fall back separately: a 500 reply with "ErrorStr" set to "busy" and no
    // "ErrorCode" gives domain "busy" and code 500.
    std::string domain = json.is_object() && json.contains("ErrorStr") && json["ErrorStr"].is_string()
                             ? json["ErrorStr"].get<std::string>()
                             : kUploadErrorDomain;
    int64_t code = json.is_object() && json.contains("ErrorCode") && json["ErrorCode"].is_number_integer()
                       ? jsonIntegerAt<int64_t>(json, "ErrorCode").value_or(status)
                       : status;
    return platform::Error(domain, code);
  }
  if (!json.is_object())
    return platform::Error::described(kUploadErrorDomain, 0, "The file server's reply is unreadable.");
  return json;
}

// An absent key or a value that is not a string gives an empty string. It uses find because
// operator[] on a const JSON object must not be given a missing key.
std::string text(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "FileExist": a boolean or a number (non-zero: the server has the file);
// absent or null: it has not; anything else makes the reply unreadable.
std::optional<bool> fileExists(const nlohmann::json& object) {
  auto it = object.find("FileExist");
  if (it == object.end() || it->is_null()) return false;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<double>() != 0;
  return std::nullopt;
}

// Sends chunk n, which must be below the sum of both chunk counts, or the length below would wrap
// around. With 5,000 bytes of content and a 100-byte thumbnail there are 2 + 1 chunks: n = 1 sends
// content bytes from 4,096 on (904 of them), and n = 2 is index 0 of the thumbnail, 100 bytes.
void sendChunk(const std::shared_ptr<Upload>& up, size_t n, std::string requestID) {
  if (up->disposed) return;
  const bool isContent = n < up->contentChunks;
  const platform::Bytes& from = isContent ? up->request.content : up->request.thumbnail;
  const size_t index = isContent ? n : n - up->contentChunks;
  const size_t begin = index * KWFileServerUpload::kChunkSize;
  const size_t length = std::min(KWFileServerUpload::kChunkSize, from.size() - begin);
  platform::net::MultipartFormData form("KWFileClientManager");
  form.addField("requestID", requestID);
  // The number in the joint run, not the index within the thumbnail, so it agrees with the
  // announced "chunknum".
  form.addField("chunkID", std::to_string(n));
  form.addFile(isContent ? "file" : "_tn", " ", "image/jpeg",
               platform::Bytes(from.begin() + static_cast<std::ptrdiff_t>(begin),
                               from.begin() + static_cast<std::ptrdiff_t>(begin + length)));
  if (!form.isValid()) {
    // The server's request id (or the picture) would break the form apart.
    up->subscriber->sendError(
        platform::Error::described(kUploadErrorDomain, 0, "The file server's reply is unreadable."));
    return;
  }
  platform::net::URLRequest r(up->request.serverURL + "/upload");
  r.method = "POST";
  r.timeout = std::chrono::seconds(30);
  r.cachePolicy = platform::net::CachePolicy::ReloadIgnoringLocalCacheData;
  r.setHeader("Content-Type", form.contentType());
  r.setBody(form.body());
  up->queue->addRequest(std::move(r), [up, n](const auto& response, const auto& body, const auto& error) {
    if (up->disposed) return;
    auto reply = readReply(response, body, error);
    if (auto* e = std::get_if<platform::Error>(&reply)) {
      up->subscriber->sendError(*e);
      return;
    }
    const auto& json = std::get<nlohmann::json>(reply);
    if (n + 1 < up->contentChunks + up->thumbnailChunks) {
      // The server may hand out a new request id with each reply.
      sendChunk(up, n + 1, text(json, "RequestID"));
      return;
    }
    // The last chunk's reply replaces the file name taken from the reply to the announcement.
    up->item.filename = text(json, "FileName");
    up->subscriber->sendNext(up->item);
    up->subscriber->sendCompleted();
  });
}

}  // namespace

std::string KWFileServerUpload::md5ForContent(const platform::Bytes& content) {
  return platform::md5Hex(platform::asStringView(content));
}

std::string KWFileServerUpload::fileNameForContent(const platform::Bytes& content) {
  // Sixteen hex digits and the terminating null.
  char length[17];
  std::snprintf(length, sizeof length, "%016llx", static_cast<unsigned long long>(content.size()));
  std::string name = md5ForContent(content) + length;
  // The MD5 takes 32 characters and the length 16, so 16 zeros are added. For 5,000 bytes the
  // length part is 0000000000001388.
  name.resize(64, '0');
  return name;
}

rx::Signal<KWFileClientUploadItem> KWFileServerUpload::upload(KWFileServerUploadRequest request,
                                                              std::shared_ptr<URLConnectionQueue> queue) {
  if (!queue) queue = RZURLConnection::sharedInstance();
  // The Upload is made inside this closure, so each run of it has its own counts, item and
  // disposed flag.
  return rx::Signal<KWFileClientUploadItem>::create([request,
                                                     queue](const rx::Subscriber<KWFileClientUploadItem>& s) {
    auto up = std::make_shared<Upload>();
    up->request = request;
    up->queue = queue;
    up->subscriber = s;
    up->contentChunks = chunkCount(request.content.size());
    up->thumbnailChunks = chunkCount(request.thumbnail.size());
    up->item.md5 = md5ForContent(request.content);
    const std::string name = fileNameForContent(request.content);

    platform::FormPairs form = {{"sender", std::to_string(request.sender)},
                                {"token", request.token},
                                {"filename", name},
                                {"chunknum", std::to_string(up->contentChunks + up->thumbnailChunks)},
                                {"chunksize", "4"},
                                {"app", "4"},
                                {"from", std::to_string(request.source)},
                                {"type", std::to_string(request.fileType)},
                                {"os", "2"},
                                {"version", request.version},
                                {"model", request.model}};
    // Announced only when there is a thumbnail; "_tn" is the form field in which sendChunk puts
    // its bytes.
    if (!request.thumbnail.empty()) form.push_back({"tn", "_tn"});
    platform::net::URLRequest r(request.serverURL + "/upload");
    r.method = "POST";
    r.timeout = std::chrono::seconds(10);
    r.cachePolicy = platform::net::CachePolicy::ReloadIgnoringLocalCacheData;
    r.setHeader("Content-Type", "application/x-www-form-urlencoded");
    r.setBody(platform::formEncode(form));
    queue->addRequest(std::move(r), [up, name](const auto& response, const auto& body, const auto& error) {
      if (up->disposed) return;
      auto reply = readReply(response, body, error);
      if (auto* e = std::get_if<platform::Error>(&reply)) {
        up->subscriber->sendError(*e);
        return;
      }
      const auto& json = std::get<nlohmann::json>(reply);
      // Set before the existence check because, for a file the server already has, this is the
      // only reply and so the only source of the name.
      up->item.filename = text(json, "FileName");
      auto exists = fileExists(json);
      if (!exists) {
        up->subscriber->sendError(
            platform::Error::described(kUploadErrorDomain, 0, "The file server's reply is unreadable."));
        return;
      }
      // With content and thumbnail both empty there is no chunk to send, so the upload ends here;
      // sendChunk would otherwise post an empty one.
      if (*exists || up->contentChunks + up->thumbnailChunks == 0) {
        up->subscriber->sendNext(up->item);
        up->subscriber->sendCompleted();
        return;
      }
      sendChunk(up, 0, text(json, "RequestID"));
    });
    return rx::Disposable::action([up] { up->disposed = true; });
  });
}

}  // namespace tolvan
