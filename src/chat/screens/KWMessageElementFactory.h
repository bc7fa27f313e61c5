#pragma once
// The row of one message element, by the element's kind: rich text, legacy
// sticker, picture, event and notification, request, game share (by its
// display type) and store sticker.
// Kinds without a row here give none, and their message takes no place.
// The row reads the ports of the list's screen's context.

#include <memory>

#include "hub/KWScreenContext.h"

namespace tolvan {

class KWMessageDatasourceElementBase;
class KWMessageElementVM;

class KWMessageElementFactory {
 public:
  static std::shared_ptr<KWMessageDatasourceElementBase> messageElementForMessageElement(
      const KWMessageElementVM& element, const KWScreenContext& context);
};

}  // namespace tolvan
