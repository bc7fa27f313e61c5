#pragma once
// The pictures of a screenshot share ("img_data"), loaded before its action
// runs and never on the main loop: a data URL is decoded from its own text,
// an https address fetched (each picture at most 8 MiB, a longer body fails
// it). Every picture is decoded on a background queue by the platform's
// decoder, which refuses images that claim more than Image::kMaxPixels. A
// source that cannot be read or decoded is left out, so the list may come
// back shorter than the page's, or empty; the order is the page's. The
// request model has already left out every other scheme (a local file
// among them).

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWJSBridgeImageLoader {
 public:
  static constexpr size_t kMaxPictureBytes = 8u << 20;
  using Images = std::vector<std::shared_ptr<const platform::ui::Image>>;
  // Fetches one https address (its body at most kMaxPictureBytes): `done`
  // runs once on the main loop with the bytes, or none when the fetch failed.
  using Fetch =
      std::function<void(const std::string& url, std::function<void(std::optional<platform::Bytes>)> done)>;

  // Without a fetch, the shared URL session.
  explicit KWJSBridgeImageLoader(Fetch fetch = {});

  // `done` runs once on the main loop.
  void load(const std::vector<std::string>& sources, std::function<void(Images)> done) const;
  // One picture of an http or https address, fetched and decoded as above:
  // `done` runs once on the main loop, with null for any other scheme, a
  // failed fetch or bytes that do not decode.
  void loadPicture(const std::string& url,
                   std::function<void(std::shared_ptr<const platform::ui::Image>)> done) const;

  // The bytes a data URL carries ("data:[<type>][;base64],<data>"); none for
  // anything else, a malformed one, or more than kMaxPictureBytes.
  static std::optional<platform::Bytes> dataURLBytes(std::string_view url);

 private:
  Fetch fetch_;
};

}  // namespace tolvan
