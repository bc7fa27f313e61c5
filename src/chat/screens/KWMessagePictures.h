#pragma once
// The pictures of the message rows and the full-screen viewer: the local
// image cache and the download of a picture by its web address. A port the
// chat feature's module implements over its hub's media and image managers,
// held weakly (no picture once the hub has gone).

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"

namespace tolvan {

class KWMessagePictures {
 public:
  using Done = std::function<void(std::shared_ptr<platform::ui::Image>)>;
  virtual ~KWMessagePictures() = default;
  // The local image cache: 1 thumbnail, 2 the picture prepared for
  // transfer; null when it holds none.
  virtual std::shared_ptr<platform::ui::Image> cachedImageOfType(int cacheType,
                                                                 const std::string& url) const = 0;
  // A picture by web address (one download per address, kept across
  // restarts): `done` is called once on the main loop, on a later turn even
  // when the picture is cached, with the picture or null.
  virtual void loadImage(const std::string& url, Done done) const = 0;
};

}  // namespace tolvan
