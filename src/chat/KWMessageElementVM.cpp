#include "chat/KWMessageElementVM.h"

#include "chat/KWChatVM.h"
#include "chat/KWMessageVM.h"

namespace tolvan {

const KWMessageElement& KWMessageElementVM::messageElement() const {
  static const KWMessageElement unknown;
  const auto& elements = messageVM_->elements();
  return msgElemIndex_ < elements.size() ? elements[msgElemIndex_] : unknown;
}

bool KWMessageElementVM::needsName(const KWMessageTextContext& context) const {
  switch (messageElement().type) {
    case KWMessageElement::RichText:
    case KWMessageElement::Sticker:
    case KWMessageElement::Image:
    case KWMessageElement::App:
    case KWMessageElement::StoreSticker:
      break;
    default:
      return false;
  }
  const uint32_t type = messageVM_->messageID().chatID().chatType();
  if (type != KWChatVM::kTypeDiscussion && type != KWChatVM::kTypeClan) return false;
  return !messageVM_->isOutGoing(context);
}

std::vector<KWMessageElementVM> kwElementVMArr(const std::shared_ptr<KWMessageVM>& messageVM) {
  std::vector<KWMessageElementVM> out;
  if (!messageVM) return out;
  out.reserve(messageVM->elements().size());
  for (uint64_t i = 0; i < messageVM->elements().size(); ++i) out.emplace_back(messageVM, i);
  return out;
}

}  // namespace tolvan
