#pragma once
// The chat's emoticons: where a message's emoticon picture is, by the path
// a message gives it, and the emoticon manager the conversation's keyboard
// shows. A port the chat feature's module implements over its hub's
// emoticon manager (else the emoticon CDN of its configuration).

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/URL.h"

namespace tolvan {

class KWEmoticonManager;

class KWMessageEmoticons {
 public:
  virtual ~KWMessageEmoticons() = default;
  // None: the run shows no picture.
  virtual std::optional<platform::URL> emoticonURL(const std::string& path) const = 0;
  // Null: the keyboard shows no emoticons and a draft's emoticons no picture.
  virtual std::shared_ptr<KWEmoticonManager> emoticonManager() const = 0;
};

}  // namespace tolvan
