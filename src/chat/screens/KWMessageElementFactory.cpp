/*
 * Chooses the row class for a message element by its type and returns the row already filled with
 * that element. The result is null for a type that has no row, so callers must check it.
 */
#include "chat/screens/KWMessageElementFactory.h"

#include "chat/screens/KWMessageDatasourceElementApp.h"
#include "chat/screens/KWMessageDatasourceElementImage.h"
#include "chat/screens/KWMessageDatasourceElementRichText.h"
#include "chat/screens/KWMessageDatasourceElementSticker.h"
#include "chat/screens/KWMessageDatasourceElementSystem.h"
#include "protocol/body/KWMessageElement.h"

namespace tolvan {

std::shared_ptr<KWMessageDatasourceElementBase> KWMessageElementFactory::messageElementForMessageElement(
    const KWMessageElementVM& element, const KWScreenContext& context) {
  std::shared_ptr<KWMessageDatasourceElementBase> row;
  switch (element.messageElement().type) {
    case KWMessageElement::RichText:
      row = std::make_shared<KWMessageDatasourceElementRichText>(context);
      break;
    case KWMessageElement::Sticker:
      row = std::make_shared<KWMessageDatasourceElementLegacySticker>(context);
      break;
    case KWMessageElement::Image:
      row = std::make_shared<KWMessageDatasourceElementImage>(context);
      break;
    case KWMessageElement::Event:
    case KWMessageElement::Notification:
      // One class serves both types and tells them apart when the message is set.
      row = std::make_shared<KWMessageDatasourceElementEvent>(context);
      break;
    case KWMessageElement::Request:
      row = std::make_shared<KWMessageDatasourceElementRequest>(context);
      break;
    case KWMessageElement::App:
      row = KWMessageDatasourceElementApp::datasourceElementForAppMessage(element.messageElement().app,
                                                                          context);
      // The app rows make their own choice and may find none; going on would call through a null
      // pointer.
      if (!row) return nullptr;
      break;
    case KWMessageElement::StoreSticker:
      row = std::make_shared<KWMessageDatasourceElementSticker>(context);
      break;
    default:
      return nullptr;
  }
  // This virtual call runs each kind's own setup. It comes after make_shared because some rows
  // take a weak reference to themselves in it, which a constructor could not do.
  row->setMessageElementVM(element);
  return row;
}

}  // namespace tolvan
