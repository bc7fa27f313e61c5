#include "chat/KWMessageElementType.h"

namespace tolvan {

std::optional<int32_t> kwStoredMessageTypeOf(const KWMessageElement& element) {
  switch (element.type) {
    case KWMessageElement::RichText:
    case KWMessageElement::Sticker:
    case KWMessageElement::Image:
      return 1;
    case KWMessageElement::Event:
      return 10;
    case KWMessageElement::Request:
      return 12;
    case KWMessageElement::Notification:
      return 11;
    case KWMessageElement::App:
      return 13;
    case KWMessageElement::StoreSticker:
      return 30;
    default:
      return std::nullopt;
  }
}

}  // namespace tolvan
