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
      row = std::make_shared<KWMessageDatasourceElementRichText>();
      break;
    case KWMessageElement::Sticker:
      row = std::make_shared<KWMessageDatasourceElementLegacySticker>();
      break;
    case KWMessageElement::Image:
      row = std::make_shared<KWMessageDatasourceElementImage>();
      break;
    case KWMessageElement::Event:
    case KWMessageElement::Notification:
      row = std::make_shared<KWMessageDatasourceElementEvent>();
      break;
    case KWMessageElement::Request:
      row = std::make_shared<KWMessageDatasourceElementRequest>();
      break;
    case KWMessageElement::App:
      row = KWMessageDatasourceElementApp::datasourceElementForAppMessage(element.messageElement().app);
      if (!row) return nullptr;
      break;
    case KWMessageElement::StoreSticker:
      row = std::make_shared<KWMessageDatasourceElementSticker>();
      break;
    default:
      return nullptr;
  }
  row->setListContext(context);
  row->setMessageElementVM(element);
  return row;
}

}  // namespace tolvan
