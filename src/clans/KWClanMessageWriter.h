#pragma once
// The send form of a clan message (command 505): the first element of the
// message as tag text (rich text, sticker, image; message type 1, with the
// pictures' descriptions in the side data) or as a serialised app message
// (type 13). Also the new-message contents the clan chat manager sends.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/body/KWMessageElement.h"

namespace tolvan {

struct KWClanMessageBuilder;
class KWMessageVM;
class MoxDataClanMessageSendRequest;

class KWClanMessageWriter {
 public:
  static constexpr uint32_t kMessageTypeRich = 1;
  static constexpr uint32_t kMessageTypeApp = 13;

  // Null for a message without elements or whose first element cannot be sent.
  static std::shared_ptr<MoxDataClanMessageSendRequest> messageInfoForMsg(const KWMessageVM& message);

  using SplitRuns = std::function<std::vector<KWRichTextRun>(std::string_view)>;
  // One rich-text element of the text's runs; type 1.
  static void populateElementsWithTextMsg(KWClanMessageBuilder& builder, const std::string& text,
                                          const SplitRuns& splitRuns);
  // The type a forwarded element gives its message (0: left to the send form).
  static uint32_t messageTypeForForwardedElement(const KWMessageElement& element);
};

}  // namespace tolvan
