#pragma once
// One page of messages fetched for a chat screen, with the request that
// fills its holes in the server's message ids when it has any.

#include <memory>
#include <optional>
#include <vector>

#include "rx/SignalProducer.h"

namespace tolvan {

class KWMessageVM;

struct KWChatFetchResult {
  using MessageVMs = std::vector<std::shared_ptr<KWMessageVM>>;

  KWChatFetchResult(MessageVMs messageVMs, std::optional<rx::SignalProducer<MessageVMs>> gapRequest)
      : messageVMs(std::move(messageVMs)), gapRequest(std::move(gapRequest)) {}

  MessageVMs messageVMs;  // in the order of the fetch
  // Requests the missing ranges and yields their view models; nothing when
  // the page has no hole.
  std::optional<rx::SignalProducer<MessageVMs>> gapRequest;
};

}  // namespace tolvan
