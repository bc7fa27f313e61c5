#pragma once
// Where a message's emoticon picture is, by the path the message gives it:
// a port the chat feature's module implements over its hub's emoticon
// manager (else the emoticon CDN of its configuration).

#include <optional>
#include <string>

#include "platform/foundation/URL.h"

namespace tolvan {

class KWMessageEmoticons {
 public:
  virtual ~KWMessageEmoticons() = default;
  // None: the run shows no picture.
  virtual std::optional<platform::URL> emoticonURL(const std::string& path) const = 0;
};

}  // namespace tolvan
