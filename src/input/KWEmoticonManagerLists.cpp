// The emoticon manager's emoji lists and URLs: the chat list from the
// shipped list file, the live-chat list of the region from the live TV
// manager, and emoticon paths turned into CDN URLs.

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "config/KWContentHost.h"
#include "hub/KWClientStream.h"
#include "input/KWEmoticonManager.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/WeakSelf.h"
#include "ui/screens/KWRichTextElement.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

// An empty string stays empty, so a missing base never turns into a bare "/".
std::string withTrailingSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s.push_back('/');
  return s;
}

// Turns a relative path into one that can be appended to a base ending in "/": "\a\b" becomes
// "a/b". Leading slashes go because they would double the separator.
std::string slashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  while (!path.empty() && path.front() == '/') path.erase(path.begin());
  return path;
}

// The chat list file: {"emojis": [{"path": ..., "md5": ...}, ...]}.
nlohmann::json readEmojiListFile() {
  const auto path = platform::resourcePath("KWEmojiList.json");
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.size() > 1024 * 1024) return nullptr;
  // With exceptions switched off, malformed text yields a discarded value, and a missing or
  // oversized file yields JSON null. Neither is an object, so buildChatList handles all three
  // cases with one test.
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace

// An empty result is the signal for "no server configuration"; chatURLForEmoticonPath relies on it
// before it uses the login manager.
std::string KWEmoticonManager::CDNPathForCurrentRegionAndEnv() const {
  auto login = stream().manager<KWLoginManager>();
  auto config = login ? login->serverConfig() : nullptr;
  if (!config) return {};
  return config->cdnBaseForRegion(stream().serverRegion());
}

std::optional<platform::URL> KWEmoticonManager::chatURLForEmoticonPath(const std::string& path) const {
  const std::string cdn = CDNPathForCurrentRegionAndEnv();
  if (cdn.empty() || path.empty()) return std::nullopt;
  auto login = stream().manager<KWLoginManager>();
  // A non-empty CDN base already proves that the login manager and its configuration exist, so
  // neither is tested again. Keep the early return above if this is reordered.
  auto config = login->serverConfig();
  // The live configuration names the folder "emoticonCDNPath", the test one
  // "emoticonBasePath".
  nlohmann::json folder = config->valueForProperty(config->prefix() + "_emoticonCDNPath");
  if (!folder.is_string()) folder = config->valueForProperty(config->prefix() + "_emoticonBasePath");
  const std::string relative = folder.is_string() ? slashes(folder.get<std::string>()) : std::string();
  std::string base = withTrailingSlash(cdn);
  if (!relative.empty()) base = withTrailingSlash(base + relative);
  return platform::URL::parse(base + slashes(path));
}

std::optional<platform::URL> KWEmoticonManager::tvChatURLPathForLocalEmoticonPath(
    const std::string& name) const {
  // The cached region list decides the address when there is one. Otherwise the name is treated as
  // a shipped emoji on the content host: "a\b" gives a path ending in "emoj/a/b.png".
  if (services_.cachedTVEmojisByRegion) {
    if (auto list = services_.cachedTVEmojisByRegion())
      return platform::URL::parse(list->imageURLForEmojiName(name));
  }
  auto base = KWContentHost::urlForPath("/mox/resource/emoji/emoj/" + slashes(name) + ".png");
  return base;
}

const KWEmoticonManager::EmoticonList& KWEmoticonManager::chatEmoticonArr() const {
  // The method is const, but the elements are shared pointers, so filling in imageURL also updates
  // elements that callers already hold. Only missing addresses are filled; one that is already set
  // stays.
  for (const auto& emoticon : localChatEmoticonArr_)
    if (emoticon && !emoticon->imageURL) emoticon->imageURL = chatURLForEmoticonPath(emoticon->path);
  return localChatEmoticonArr_;
}

KWEmoticonManager::EmoticonList KWEmoticonManager::tvChatEmoticonArr() const {
  EmoticonList list;
  auto region = services_.cachedTVEmojisByRegion ? services_.cachedTVEmojisByRegion() : nullptr;
  if (!region) return list;
  // The region's own emojis come before the common ones, and the keyboard order follows from this.
  // The pointers refer into region, which stays alive for the whole loop.
  for (const auto* emojis : {&region->regionEmojis, &region->commonEmojis}) {
    for (const auto& emoji : *emojis)
      list.push_back(KWRichTextElementEmoticon::initWithPath(
          emoji.name, platform::URL::parse(region->imageURLForEmoji(emoji))));
  }
  return list;
}

void KWEmoticonManager::didChangeRegion() {
  // The trigger of the region lists (see subscribeRegionLists).
  regionChanges_.sendNext(rx::Unit{});
}

void KWEmoticonManager::streamDidLoadAllManagers() {
  subscribeRegionLists();
  // The emptiness check keeps a second call from appending the shipped entries again. If the first
  // attempt produced no entries, the file is read once more.
  if (localChatEmoticonArr_.empty()) buildChatList();
}

void KWEmoticonManager::subscribeRegionLists() {
  if (!services_.tvEmojisByRegion) return;
  auto weak = platform::weakSelf(this);
  auto source = services_.tvEmojisByRegion;
  // The initial value requests a list as soon as this is subscribed, and each region change then
  // requests another. Without the merge the first list would have to wait for a region change.
  regionSubscription_ = rx::Signal<rx::Unit>::just(rx::Unit{})
                            .merge(regionChanges_.signal())
                            .flattenMap([source](const rx::Unit&) { return source(); })
                            .subscribe(
                                [weak](const RegionEmojis& list) {
                                  auto self = weak.lock();
                                  // A null list is ignored: nothing is prefetched and no update is
                                  // announced, so listeners keep what they have.
                                  if (!self || !list) return;
                                  std::vector<std::string> urls;
                                  for (const auto* emojis : {&list->commonEmojis, &list->regionEmojis}) {
                                    for (const auto& emoji : *emojis)
                                      urls.push_back(list->imageURLForEmoji(emoji));
                                  }
                                  if (self->services_.prefetchURLs) self->services_.prefetchURLs(urls);
                                  self->didUpdateEmoticon_.sendNext(rx::Unit{});
                                },
                                [](const rx::Error&) {});
}

void KWEmoticonManager::buildChatList() {
  const nlohmann::json file = readEmojiListFile();
  std::vector<std::string> urls;
  // Points into file, so file must outlive the loop. It stays null unless the root is an object
  // with an "emojis" array.
  const nlohmann::json* entries = nullptr;
  if (file.is_object()) {
    auto it = file.find("emojis");
    if (it != file.end() && it->is_array()) entries = &*it;
  }
  if (entries) {
    for (const auto& entry : *entries) {
      if (!entry.is_object()) continue;
      auto path = entry.find("path");
      if (path == entry.end() || !path->is_string()) continue;
      auto md5 = entry.find("md5");
      // The listed path has neither folder nor extension: "smile" becomes "emoj/smile.png". The
      // same relative path serves as the element's path, its imageInfo.url and the input for its
      // CDN address.
      const std::string relative = "emoj/" + path->get<std::string>() + ".png";
      KWEmoticonImageInfo info;
      info.md5 = md5 != entry.end() && md5->is_string() ? md5->get<std::string>() : std::string();
      info.imageType = 0;
      info.url = relative;
      auto element = KWRichTextElementEmoticon::initWithPath(relative, chatURLForEmoticonPath(relative));
      element->imageInfo = info;
      // Without a server configuration there is no address yet. The element still joins the list
      // and gets its address from chatEmoticonArr later, but it isn't part of this prefetch.
      if (element->imageURL) urls.push_back(element->imageURL->absoluteString());
      localChatEmoticonArr_.push_back(std::move(element));
    }
  } else {
    KWLog::KWLogInfoSelf(KWLogSource::instance("KWEmoticonManager", this), "streamDidLoadAllManagers",
                         KWLogLevelWarning, "chat emoji list missing or malformed");
  }
  // Sent even when the file was missing or malformed, so listeners hear about an empty list too.
  didUpdateEmoticon_.sendNext(rx::Unit{});
  if (urls.empty() || !services_.onRNLoaded) return;
  auto weak = platform::weakSelf(this);
  // The prefetch waits for the script runtime and runs at most once per build, because of take(1).
  // The URLs are captured by value since the local vector is gone by then.
  rnLoadedSubscription_ = services_.onRNLoaded().take(1).subscribe(
      [weak, urls](const rx::Unit&) {
        if (auto self = weak.lock(); self && self->services_.prefetchURLs) self->services_.prefetchURLs(urls);
      },
      [](const rx::Error&) {});
}

}  // namespace tolvan
