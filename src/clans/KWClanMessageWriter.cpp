#include "clans/KWClanMessageWriter.h"

#include "chat/KWClanRecords.h"
#include "chat/KWMessageElementType.h"
#include "chat/KWMessageInfoCodec.h"
#include "chat/KWMessageVM.h"
#include "protocol/MoxDataClanMessageSendRequest.h"

namespace tolvan {

std::shared_ptr<MoxDataClanMessageSendRequest> KWClanMessageWriter::messageInfoForMsg(const KWMessageVM& m) {
  if (m.elements().empty()) return nullptr;
  // The same element encoding as the other chats; a store sticker is no
  // clan message.
  const KWMessageElement& e = m.elements().front();
  if (e.type == KWMessageElement::StoreSticker) return nullptr;
  auto encoded = kwEncodeSendableElement(e);
  if (!encoded) return nullptr;
  auto request = std::make_shared<MoxDataClanMessageSendRequest>();
  request->setClanId(m.messageID().chatID().chatID());
  request->setSequenceId(static_cast<int32_t>(m.messageID().seqID()));
  request->setMessageType(encoded->messageType);
  request->setMessage(std::move(encoded->message));
  request->setData(std::move(encoded->data));
  return request;
}

void KWClanMessageWriter::populateElementsWithTextMsg(KWClanMessageBuilder& b, const std::string& text,
                                                      const SplitRuns& splitRuns) {
  std::vector<KWRichTextRun> runs;
  if (splitRuns) runs = splitRuns(text);
  if (runs.empty() && !text.empty()) runs.push_back(KWRichTextRun::plain(text));
  b.elements = {KWMessageElement::richText(std::move(runs))};
  b.messageType = kMessageTypeRich;
}

// The chat engine's own table, so clan chats store every type the others do.
uint32_t KWClanMessageWriter::messageTypeForForwardedElement(const KWMessageElement& e) {
  return static_cast<uint32_t>(kwStoredMessageTypeOf(e).value_or(0));
}

}  // namespace tolvan
