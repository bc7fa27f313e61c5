#pragma once
// The hub's emoticon manager, alive for the whole process. It holds the
// emoticon archive (store name to KWMediaStore), resolves emoticon images by
// md5 (memory, the downloaded-emoticon folder, the app's resources, else the
// content CDN), builds the chat and live-chat emoji lists that the emoji
// keyboards show, and turns emoticon paths into image URLs. It is also the
// image prefetcher the chat body decoder hands sticker and emoticon URLs to.
// Main loop only, apart from its prefetcher (see imagePrefetcher()).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "input/KWLiveChatEmojiList.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"
#include "platform/webimage/ImageMemoryCache.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace tolvan {

class KWImagePrefetcher;
class KWMediaFile;
class KWMediaStore;
class KWRichTextElementEmoticon;

class KWEmoticonManager : public KWManager, public KWNonSessionManager {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  using EmoticonList = std::vector<std::shared_ptr<KWRichTextElementEmoticon>>;
  using RegionEmojis = std::shared_ptr<const KWLiveChatEmojiList>;

  // What the manager asks of its neighbours; each has a default.
  struct Services {
    // The live TV manager's region emoji list (cached, fetched when
    // missing) and its cached copy. Default: none.
    std::function<rx::Signal<RegionEmojis>()> tvEmojisByRegion;
    std::function<RegionEmojis()> cachedTVEmojisByRegion;
    // Sends once when the script UI runtime has loaded. Default: once,
    // 5 s after the subscription (its fallback when the runtime never says).
    std::function<rx::Signal<rx::Unit>()> onRNLoaded;
    // Brings image URLs into the image library's cache. Default: the shared
    // image manager.
    std::function<void(const std::vector<std::string>& urls)> prefetchURLs;
    // Fetches a whole file off the main loop and answers on it (none: no
    // data). Default: the shared URL session, 2xx answers only.
    std::function<void(const platform::URL& url, std::function<void(std::optional<platform::Bytes>)>)> fetch;
  };

  // Names and places of the archive and the downloaded emoticons.
  static constexpr const char* kArchiveName = "com.tolvan.quorvalen.emoticon";
  static constexpr const char* kDownloadedStoreName = "com.tolvan.quorvalen.downloadedemoticon";
  static constexpr const char* kDownloadedFolder = "com.tolvan.quorvalen.downloadedEmoticon";
  static constexpr const char* kResourceFolder = "resdata/emotion/";
  static constexpr const char* kDefaultTitle = "emoji";
  // A downloaded or shipped emoticon file larger than this is not read.
  static constexpr size_t kMaxEmoticonFileBytes = 2 * 1024 * 1024;

  explicit KWEmoticonManager(KWClientStream& stream);
  ~KWEmoticonManager() override;

  // Replaces the defaults of the services that are set in `services`.
  void setServices(Services services);

  void streamDidLoadAllManagers() override;
  void didChangeRegion() override;

  // --- Lists and URLs ---
  // The shipped chat list; a picture whose address was not known when the
  // list was built (no server configuration yet) gets it once it is.
  const EmoticonList& chatEmoticonArr() const;
  EmoticonList tvChatEmoticonArr() const;
  rx::Signal<rx::Unit> didUpdateEmoticon() const { return didUpdateEmoticon_.signal(); }
  // The region's download CDN, else the configuration's default CDN; empty
  // without a server configuration.
  std::string CDNPathForCurrentRegionAndEnv() const;
  // CDN base / emoticon path / path (backslashes as "/").
  std::optional<platform::URL> chatURLForEmoticonPath(const std::string& path) const;
  std::optional<platform::URL> tvChatURLPathForLocalEmoticonPath(const std::string& name) const;

  // --- Archive queries ---
  const std::map<std::string, std::shared_ptr<KWMediaStore>>& nameToMediaStoreMap();
  std::shared_ptr<KWMediaFile> retrieveMediaFileWithMd5(const std::string& md5);
  int32_t typeForMd5(const std::string& md5);
  int32_t typeForPackage(const std::string& storeName);
  std::vector<std::string> allMd5ForPackage(const std::string& storeName);
  std::string pathForMd5(const std::string& md5);
  std::string titleForEmoticonMd5(const std::string& md5);
  std::optional<std::string> emoticonMd5FromTitle(const std::string& title);
  std::optional<std::string> unicodeForMd5(const std::string& md5);
  std::optional<std::string> md5ForUnicode(const std::string& unicode);

  // --- Archive changes ---
  std::shared_ptr<KWMediaStore> newContentMediaStore();
  void addMediaFileWithPath(const std::string& path, const std::string& md5);
  void saveMediaStore();

  // --- Images ---
  ImagePtr existingEmoticonForMd5(const std::string& md5, const std::string& serverPath,
                                  const std::optional<std::string>& package = std::nullopt);
  rx::Signal<ImagePtr> updatedEmoticonForMd5(const std::string& md5, const std::string& serverPath,
                                             const std::optional<std::string>& package = std::nullopt);
  ImagePtr loadEmoticonWithMediaFile(const std::shared_ptr<KWMediaFile>& file, const std::string& serverPath);
  rx::Signal<ImagePtr> loadEmoticonSignalWithMediaFile(const std::shared_ptr<KWMediaFile>& file,
                                                       const std::string& serverPath);
  rx::Signal<ImagePtr> downloadContentForMediaFile(const std::shared_ptr<KWMediaFile>& file);
  // The decoded image cached for an md5, or null.
  ImagePtr cachedEmoticon(const std::string& md5) const;
  // What the decoded pictures may cost in memory at most.
  static constexpr size_t kImageCacheCostLimit = 10'240'000;

  // The chat body decoder's prefetcher: safe to call from the decoding
  // thread; downloads start on the main loop.
  std::shared_ptr<KWImagePrefetcher> imagePrefetcher();
  // Hands URLs to the image library's prefetcher (main loop).
  void prefetchURLs(const std::vector<std::string>& urls) const {
    if (services_.prefetchURLs && !urls.empty()) services_.prefetchURLs(urls);
  }

 private:
  void loadArchiveIfNeeded();
  std::shared_ptr<KWMediaFile> recordForMd5(const std::string& md5,
                                            const std::optional<std::string>& package);
  std::optional<platform::Bytes> readDownloaded(const KWMediaFile& file);
  std::optional<platform::Bytes> readResource(const KWMediaFile& file) const;
  // Files a record whose shipped file is missing under the downloaded store
  // with the folder, name and extension of the server path; false when the
  // server path is not a safe one (the record is left as it was).
  bool moveToDownloaded(const std::shared_ptr<KWMediaFile>& file, const std::string& serverPath);
  void finishDownload(const std::shared_ptr<KWMediaFile>& file, const std::optional<platform::Bytes>& data,
                      const rx::Subscriber<ImagePtr>& subscriber);
  void buildChatList();
  void subscribeRegionLists();

  Services services_;
  bool archiveLoaded_ = false;
  std::map<std::string, std::shared_ptr<KWMediaStore>> stores_;
  std::shared_ptr<KWMediaStore> iOSMediaStore_;
  // Decoded pictures by md5, within the cache's total cost.
  mutable platform::webimage::ImageMemoryCache cache_{kImageCacheCostLimit};
  EmoticonList localChatEmoticonArr_;
  rx::Subject<rx::Unit> didUpdateEmoticon_;
  rx::Subscription regionSubscription_;
  rx::Subscription rnLoadedSubscription_;
  rx::Subject<rx::Unit> regionChanges_;
  std::shared_ptr<KWImagePrefetcher> prefetcher_;
};

}  // namespace tolvan
