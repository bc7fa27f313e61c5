/*
 * Supplies what a chat body decoder needs from its session: splitting text into runs, addresses
 * for emoticons and files, and image prefetching. The last function gathers these into one set,
 * preferring the session's own managers and falling back to what the server configuration says.
 * The emoticon base and the fallback file address are fixed when the set is made, while the file
 * client is looked up again on each call. An empty string or an empty optional stands for an
 * address that cannot be formed.
 */
#include "chat/module/KWChatCodecServices.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "input/KWEmoticonManager.h"
#include "media/KWFileClientManager.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/DataDetector.h"
#include "platform/ui/Utf16.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"

namespace tolvan {
namespace {

// Text, link and phone-number runs of a decoded text, in text order.
std::vector<KWRichTextRun> splitLinksAndPhoneNumbers(std::string_view text) {
  std::vector<KWRichTextRun> runs;
  if (text.empty()) return runs;
  // Match ranges are counted in UTF-16 units, so the text is cut in that form and each piece is
  // converted back; an "é" is one unit but two UTF-8 bytes, and byte cuts would go wrong after it.
  const std::u16string utf16 = platform::ui::utf8ToUtf16(std::string(text));
  const std::u16string_view view(utf16);
  size_t cursor = 0;
  for (const auto& match : platform::ui::detectLinksAndPhoneNumbers(view)) {
    if (match.range.location > cursor)
      runs.push_back(KWRichTextRun::plain(
          platform::ui::utf16ToUtf8(view.substr(cursor, match.range.location - cursor))));
    KWRichTextRun run;
    run.text = match.text;
    if (match.type == platform::ui::DataDetectorMatch::Type::Link) {
      run.type = KWRichTextRun::Link;
      run.url = match.url;
    } else {
      run.type = KWRichTextRun::Phone;
    }
    runs.push_back(std::move(run));
    cursor = match.range.location + match.range.length;
  }
  if (cursor < view.size())
    runs.push_back(KWRichTextRun::plain(platform::ui::utf16ToUtf8(view.substr(cursor))));
  return runs;
}

// Answers from the image cache on the decoding thread (its memory cache may
// be read from any thread; the disk check is a file lookup) and hands the
// downloads to the image manager on the main loop.
class WebImagePrefetcher final : public KWImagePrefetcher {
 public:
  explicit WebImagePrefetcher(std::shared_ptr<platform::webimage::WebImageManager> images)
      : images_(std::move(images)) {}

  bool hasCachedImage(const std::string& url) const override {
    const auto& cache = images_->imageCache();
    if (!cache) return false;
    auto parsed = platform::URL::parse(url);
    // Saying "cached" keeps a caller from asking for a download that prefetch() would drop anyway.
    if (!parsed) return true;  // nothing to fetch
    const std::string key = images_->cacheKeyForURL(*parsed);
    // Memory is asked first, so the disk is touched only on a miss.
    return cache->imageFromMemoryCache(key) != nullptr || cache->diskImageExists(key);
  }

  void prefetch(const std::string& url) override {
    auto parsed = platform::URL::parse(url);
    if (!parsed) return;
    // The posted task must not keep the image manager alive; if it is gone by the time the task
    // runs, the download is skipped.
    std::weak_ptr<platform::webimage::WebImageManager> weak = images_;
    platform::URL target = *parsed;
    platform::RunLoop::main().post([weak, target] {
      if (auto images = weak.lock())
        (void)images->loadImage(target, platform::webimage::WebImageNoOptions,
                                [](const auto&, const auto&, auto, const auto&) {});
    });
  }

 private:
  std::shared_ptr<platform::webimage::WebImageManager> images_;
};

// An empty string stays empty and does not become "/", which would look like a usable base.
std::string withTrailingSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s.push_back('/');
  return s;
}

}  // namespace

std::string kwEmoticonBaseURL(const KWClientStream& hub) {
  auto login = hub.manager<KWLoginManager>();
  auto config = login ? login->serverConfig() : nullptr;
  if (!config) return {};
  const std::string cdn = config->cdnBaseForRegion(hub.serverRegion());
  if (cdn.empty()) return {};
  // The live configuration names the path "emoticonCDNPath", the test one
  // "emoticonBasePath".
  nlohmann::json path = config->valueForProperty(config->prefix() + "_emoticonCDNPath");
  // The second name is tried only when the first is not a string; an empty string under the first
  // name counts as an answer.
  if (!path.is_string()) path = config->valueForProperty(config->prefix() + "_emoticonBasePath");
  std::string relative = path.is_string() ? path.get<std::string>() : std::string();
  while (!relative.empty() && relative.front() == '/') relative.erase(relative.begin());
  return withTrailingSlash(withTrailingSlash(cdn) + relative);
}

std::optional<platform::URL> kwChatEmoticonURL(const KWClientStream& hub, const std::string& path) {
  if (const auto& emoticons = hub.manager<KWEmoticonManager>())
    return emoticons->chatURLForEmoticonPath(path);
  const std::string base = kwEmoticonBaseURL(hub);
  if (base.empty() || path.empty()) return std::nullopt;
  std::string relative = path;
  // Backslashes are turned before leading slashes are stripped, so "\a\b.png" ends up as
  // "a/b.png".
  std::replace(relative.begin(), relative.end(), '\\', '/');
  while (!relative.empty() && relative.front() == '/') relative.erase(relative.begin());
  return platform::URL::parse(base + relative);
}

std::string kwFileDownloadURL(const std::string& fileServerURL, std::string_view fileID, bool thumbnail) {
  if (fileServerURL.empty() || fileID.empty()) return {};
  std::string url = fileServerURL + "/download/";
  url.append(fileID);
  if (thumbnail) url += "_tn";
  return url;
}

KWBodyCodecServices makeChatCodecServices(const KWClientStream& hub,
                                          std::shared_ptr<platform::webimage::WebImageManager> images) {
  KWBodyCodecServices services;
  services.splitRuns = splitLinksAndPhoneNumbers;
  services.emoticonBase = kwEmoticonBaseURL(hub);
  std::string fileServer;
  if (auto login = hub.manager<KWLoginManager>(); login && login->serverConfig()) {
    fileServer = login->serverConfig()->fileServer();
    while (!fileServer.empty() && fileServer.back() == '/') fileServer.pop_back();
    // The path is added only to a real address; on its own it would pass the empty check in
    // kwFileDownloadURL and give a URL without a host.
    if (!fileServer.empty()) fileServer += kKWFileServerPath;
  }
  // The session's file client names download URLs (its server as the
  // configuration says now); the address at creation serves without one.
  std::weak_ptr<const KWClientStream> weakHub = platform::weakSelf(&hub);
  services.fileDownloadURL = [weakHub, fileServer](std::string_view fileID, bool thumbnail) {
    // The decoder may outlive the session, so the hub is held weakly; once it is gone, or its file
    // client has no address, the copied address is used.
    auto self = weakHub.lock();
    if (const auto& files = self ? self->manager<KWFileClientManager>() : nullptr;
        files && !files->currentServerAddr().empty())
      return files->downloadURLWithFileName(std::string(fileID), thumbnail);
    return kwFileDownloadURL(fileServer, fileID, thumbnail);
  };
  // The emoticon manager fetches what the decoder names ahead of the chat;
  // a caller's own image manager (tests) gets a prefetcher of its own.
  if (!images) {
    // This branch returns early, so the shared image manager is used only when neither the caller
    // nor the session provides one.
    if (auto emoticons = hub.manager<KWEmoticonManager>()) {
      services.prefetcher = emoticons->imagePrefetcher();
      return services;
    }
    images = platform::webimage::WebImageManager::shared();
  }
  if (images) services.prefetcher = std::make_shared<WebImagePrefetcher>(std::move(images));
  return services;
}

}  // namespace tolvan
