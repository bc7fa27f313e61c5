#pragma once
// The row of one message element, by the element's kind: rich text, legacy
// sticker, picture, event and notification, request, game share (by its
// display type) and store sticker.
// Kinds without a row here give none, and their message takes no place.
// The row reads the list's services (its hub's).

#include <memory>

namespace tolvan {

class KWMessageDatasourceElementBase;
class KWMessageElementVM;
struct KWMessageListServices;

class KWMessageElementFactory {
 public:
  static std::shared_ptr<KWMessageDatasourceElementBase> messageElementForMessageElement(
      const KWMessageElementVM& element, std::shared_ptr<const KWMessageListServices> services);
};

}  // namespace tolvan
