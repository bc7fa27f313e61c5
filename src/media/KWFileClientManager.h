#pragma once
// Uploads pictures to the messenger's file server and builds the download
// URLs of uploaded files (`managerFileClient`, a session manager). An upload
// waits for the current user's TCP login and a web session key, makes the
// transfer copy (JPEG 0.8, within 960) and, by the upload source, a thumbnail
// (JPEG 1.0), announces the file by its 64-character name (MD5 hex, length as
// 16 hex digits, "0" padding) and, unless the server already has it, sends
// the content's 4,096-byte chunks and then the thumbnail's, one multipart
// request at a time, each under the request id of the reply before it.
//
// Safe forms: the session key goes only to an https file server (any other
// address fails the upload before a byte is sent) and into no log line; the
// name the server gives must be 64 lower-case hex digits (it becomes URLs and
// avatar ids), and a reply that lacks the request id the next chunk needs, or
// the name after the last chunk, fails the upload instead of finishing it
// with an empty name. Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "media/model/KWImageOrAsset.h"
#include "media/model/KWMediaShare.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace tolvan {

class URLConnectionQueue;

class KWFileClientManager : public KWManager {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  using Progress = std::shared_ptr<rx::Subject<float>>;

  static constexpr size_t kChunkSize = 4096;
  static constexpr const char* kServerPath = "/fileserver";

  // What an upload needs of the session; each empty entry is bound to the
  // hub (the login manager, the server configuration, the current user).
  struct Environment {
    std::function<rx::Signal<rx::Unit>()> onCurrentUserTCPLogin;
    std::function<rx::Signal<std::string>()> requestSessionKeyIfNeeded;
    std::function<std::string()> serverAddress;  // "https://host/fileserver"
    std::function<uint64_t()> currentUserID;
  };

  // `connection` null: the shared request queue (RZURLConnection).
  explicit KWFileClientManager(KWClientStream& stream, Environment environment = {},
                               std::shared_ptr<URLConnectionQueue> connection = nullptr);

  std::string currentServerAddr() const;
  static const std::vector<std::string>& supportedRegions();

  rx::Signal<KWFileClientUploadItem> uploadImage(ImagePtr image, int64_t source, int64_t fileType,
                                                 Progress progress = nullptr);
  // The encoded contents as they are (the picture's own path after its
  // encoding; tests send contents of chosen lengths).
  rx::Signal<KWFileClientUploadItem> uploadContent(platform::Bytes content, platform::Bytes thumbnail,
                                                   int64_t source, int64_t fileType,
                                                   Progress progress = nullptr);
  // Every picture with source 6; one array of download URLs in input order,
  // or the first failure (a picture that yields no URL fails it too).
  rx::Signal<std::vector<std::string>> uploadImages(const std::vector<KWImageOrAsset>& items,
                                                    KWImageOrAsset::AssetLoader loader = {});
  rx::Signal<std::string> uploadChunks(platform::Bytes content, platform::Bytes thumbnail,
                                       size_t contentChunks, size_t thumbnailChunks, std::string requestID,
                                       size_t chunkID, Progress progress = nullptr);
  platform::FormPairs paramsForUpload(const platform::Bytes& content, const platform::Bytes& thumbnail,
                                      const std::string& filename, int64_t source, int64_t fileType,
                                      const std::string& token) const;

  static std::string md5FromImage(const platform::Bytes& data);
  static std::string filenameForImage(const platform::Bytes& data);
  static size_t chunknumForContent(const platform::Bytes& data) {
    return (data.size() + kChunkSize - 1) / kChunkSize;
  }
  static bool isValidFileName(const std::string& name);
  static platform::ui::Size optimalTransferSizeForSize(platform::ui::Size size);
  static platform::ui::Size thumbSizeForOriginalSize(platform::ui::Size size, int64_t source);

  std::string downloadURLWithFileName(const std::string& fileName, bool isThumbnail) const;
  std::string downloadURLWithFileNameUserID(const std::string& fileName, uint64_t userID,
                                            bool isThumbnail) const;

 private:
  // Waits for the TCP login and the session key, then runs `upload` with the key.
  rx::Signal<KWFileClientUploadItem> withSessionKey(
      std::function<rx::Signal<KWFileClientUploadItem>(KWFileClientManager&, const std::string&)> upload);
  rx::Signal<KWFileClientUploadItem> announce(platform::Bytes content, platform::Bytes thumbnail,
                                              int64_t source, int64_t fileType, std::string token,
                                              Progress progress);

  Environment environment_;
  std::shared_ptr<URLConnectionQueue> urlConnection_;
};

}  // namespace tolvan
