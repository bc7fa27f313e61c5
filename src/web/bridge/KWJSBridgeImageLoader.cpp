/*
 * Turns picture addresses into decoded images without decoding on the main loop. load sends https
 * sources through the fetch and the rest through dataURLBytes, and each source ends in one fill of
 * a shared Collection, provided the fetch calls back once. The last fill hands the images on in
 * source order. loadPicture uses the same collection with a single slot. The Collection has no
 * lock, so its fills must all run on the main loop, which the Fetch contract and asyncThenMain
 * provide.
 */
#include "web/bridge/KWJSBridgeImageLoader.h"

#include <cctype>

#include "platform/foundation/Encoding.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/net/URLRequest.h"
#include "platform/net/URLSession.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

namespace tolvan {
namespace {

using Images = KWJSBridgeImageLoader::Images;
using Picture = std::shared_ptr<const platform::ui::Image>;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // The cast to unsigned char matters for bytes above 0x7F: std::tolower is undefined for negative
  // values other than EOF.
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

void fetchWithSharedSession(const std::string& url,
                            std::function<void(std::optional<platform::Bytes>)> done) {
  platform::net::URLRequest request(url);
  // Must be set before the request is moved into the task below.
  request.maxResponseBytes = KWJSBridgeImageLoader::kMaxPictureBytes;
  auto task = platform::net::URLSession::shared().dataTask(
      std::move(request),
      [done = std::move(done)](const std::optional<platform::net::HTTPURLResponse>& response,
                               const platform::Bytes& body, const std::optional<platform::Error>& error) {
        // Statuses 200 to 299 count as success, so a 304 or 404 gives none even when it has a
        // body.
        if (error || !response || response->statusCode < 200 || response->statusCode >= 300)
          return done(std::nullopt);
        done(body);
      });
  task->resume();
}

// Collects one answer per source and hands the pictures on, in order, once all are in.
struct Collection {
  // One slot per source at the source's index; null marks a source that gave no picture.
  std::vector<Picture> slots;
  // Has to equal the number of slots before the first fill. It is unsigned, so a fill too many
  // would wrap it past 0.
  size_t pending = 0;
  std::function<void(Images)> done;

  // With three sources answered in the order 2, 0, 1, pending goes 3, 2, 1, 0 and the pictures
  // still leave as 0, 1, 2. If slot 1 is null the list has two entries, so a position in it is not
  // a source index.
  void fill(size_t index, Picture picture) {
    slots[index] = std::move(picture);
    if (--pending != 0) return;
    Images images;
    for (auto& slot : slots)
      if (slot) images.push_back(std::move(slot));
    // Moved to a local so that the callback and its captures are released when this call ends,
    // even though the calling closure still holds the collection.
    auto finish = std::move(done);
    finish(std::move(images));
  }
};

// Decodes on the background queue; the answer comes back on the main loop.
void decode(std::shared_ptr<Collection> collection, size_t index,
            std::shared_ptr<const platform::Bytes> bytes) {
  // The bytes are shared so that copying the closure does not copy the picture's data.
  platform::SerialQueue::global().asyncThenMain<Picture>(
      [bytes]() -> Picture {
        if (!bytes) return nullptr;
        return platform::ui::decodeImage(std::span<const uint8_t>(bytes->data(), bytes->size()));
      },
      [collection, index](Picture picture) { collection->fill(index, std::move(picture)); });
}

}  // namespace

KWJSBridgeImageLoader::KWJSBridgeImageLoader(Fetch fetch) : fetch_(std::move(fetch)) {
  // Lets both load functions call fetch_ unchecked; calling an empty std::function throws.
  if (!fetch_) fetch_ = &fetchWithSharedSession;
}

std::optional<platform::Bytes> KWJSBridgeImageLoader::dataURLBytes(std::string_view url) {
  if (!startsWithNoCase(url, "data:")) return std::nullopt;
  const size_t comma = url.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  // "data:" is 5 characters and has no comma, so comma is at least 5. In
  // "data:image/png;base64,aGk=" the comma is at 21, the header is "image/png;base64" and the
  // payload "aGk=".
  const std::string_view header = url.substr(5, comma - 5);
  const std::string_view payload = url.substr(comma + 1);
  // Base64 grows by a third, percent-encoding by up to three times: a text
  // that long cannot hold a picture within the limit.
  if (payload.size() > kMaxPictureBytes * 3) return std::nullopt;
  std::optional<platform::Bytes> bytes;
  // The marker counts only at the very end of the header: "text/plain;base64;x=1" is read as
  // percent-encoded text.
  const bool base64 = header.size() >= 7 && startsWithNoCase(header.substr(header.size() - 7), ";base64");
  if (base64) {
    // Percent escapes go first, since the base64 text may itself be escaped, such as "%3D" for
    // "=".
    auto text = platform::percentDecode(payload);
    if (!text) return std::nullopt;
    bytes = platform::base64Decode(*text, platform::Base64Decoding::IgnoreUnknownCharacters);
  } else if (auto text = platform::percentDecodeBytes(payload)) {
    bytes = platform::toBytes(*text);
  }
  // The earlier bound lets through payloads of up to three times the limit, so the decoded size
  // needs its own check.
  if (!bytes || bytes->size() > kMaxPictureBytes) return std::nullopt;
  return bytes;
}

void KWJSBridgeImageLoader::load(const std::vector<std::string>& sources,
                                 std::function<void(Images)> done) const {
  if (sources.empty()) {
    // With no sources no fill would ever run, so the answer is posted here.
    platform::dispatchMain([done = std::move(done)] { done({}); });
    return;
  }
  auto collection = std::make_shared<Collection>();
  collection->slots.resize(sources.size());
  // Set in full before the loop: if it were counted up per source, a fetch that answers at once
  // would bring it to 0 and finish with the first picture alone.
  collection->pending = sources.size();
  collection->done = std::move(done);
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::string& source = sources[i];
    // Any other scheme, "http:" included, takes the data URL branch, where dataURLBytes gives none
    // and the slot stays null.
    if (startsWithNoCase(source, "https:")) {
      // Captures the collection and not this, so the callback does not depend on the loader still
      // existing. The size is checked again because an injected fetch may not enforce the limit.
      fetch_(source, [collection, i](std::optional<platform::Bytes> body) {
        if (!body || body->size() > kMaxPictureBytes) return collection->fill(i, nullptr);
        decode(collection, i, std::make_shared<const platform::Bytes>(std::move(*body)));
      });
    } else {
      // The data URL's text is decoded off the main loop too.
      auto text = std::make_shared<const std::string>(source);
      platform::SerialQueue::global().asyncThenMain<Picture>(
          [text]() -> Picture {
            auto bytes = dataURLBytes(*text);
            if (!bytes) return nullptr;
            return platform::ui::decodeImage(std::span<const uint8_t>(bytes->data(), bytes->size()));
          },
          [collection, i](Picture picture) { collection->fill(i, std::move(picture)); });
    }
  }
}

void KWJSBridgeImageLoader::loadPicture(const std::string& url, std::function<void(Picture)> done) const {
  auto collection = std::make_shared<Collection>();
  collection->slots.resize(1);
  collection->pending = 1;
  collection->done = [done = std::move(done)](Images images) {
    done(images.empty() ? nullptr : std::move(images.front()));
  };
  // Plain http is accepted here, unlike in load, and a data URL gives null.
  if (!startsWithNoCase(url, "https:") && !startsWithNoCase(url, "http:")) {
    platform::dispatchMain([collection] { collection->fill(0, nullptr); });
    return;
  }
  fetch_(url, [collection](std::optional<platform::Bytes> body) {
    if (!body || body->size() > kMaxPictureBytes) return collection->fill(0, nullptr);
    decode(collection, 0, std::make_shared<const platform::Bytes>(std::move(*body)));
  });
}

}  // namespace tolvan
