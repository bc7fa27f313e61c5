/*
 * Loads a sticker's picture and puts it into the cell, for legacy and store stickers alike. The
 * whole flow lives in the legacy class, and the store class changes where the URL comes from and
 * which size the row is laid out by. Setting the message starts the load; its callback drops the
 * cached sizes, sets the image and asks for a reload, and cellForTableView then shows that image.
 */
#include "chat/screens/KWMessageDatasourceElementSticker.h"

#include "platform/foundation/WeakSelf.h"

#include "chat/KWMessageElementTexts.h"
#include "chat/screens/KWNonSystemMessageCellSticker.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "protocol/body/KWMessageElement.h"

namespace tolvan {

std::shared_ptr<RZElementCell> KWMessageDatasourceElementLegacySticker::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWNonSystemMessageCellSticker>(platform::ui::TableViewCellStyle::Default,
                                                            reuseIdentifier);
}

std::string KWMessageDatasourceElementLegacySticker::stickerURL() const {
  if (!messageElementVM()) return {};
  const auto& e = messageElementVM()->messageElement();
  return e.type == KWMessageElement::Sticker ? e.stickerURL : std::string();
}

// The store URL is composed with the list's text context; without that port the result is empty.
std::string KWMessageDatasourceElementSticker::stickerURL() const {
  if (!messageElementVM()) return {};
  const auto& e = messageElementVM()->messageElement();
  if (e.type != KWMessageElement::StoreSticker) return {};
  auto texts = listContext().port<KWMessageTextContext>();
  return texts ? kwStoreStickerURL(e.sticker, *texts) : std::string();
}

// Zero until an image is set, then the size of whatever image the row holds.
platform::ui::Size KWMessageDatasourceElementLegacySticker::baseSize() const {
  return image() ? image()->size() : platform::ui::Size{};
}

void KWMessageDatasourceElementLegacySticker::setMessageElementVM(const KWMessageElementVM& vm) {
  KWMessageDatasourceElementPicture::setMessageElementVM(vm);
  const std::string url = stickerURL();
  // The callback keeps its own copy of the URL to recognise a late answer.
  loadPicture(url,
              [url](KWMessageDatasourceElementPicture& base, std::shared_ptr<platform::ui::Image> image) {
                // The downcast relies on loadPicture handing back the row that started the load.
                auto& self = static_cast<KWMessageDatasourceElementLegacySticker&>(base);
                // The row may have received another message meanwhile; a picture for the former
                // URL must not replace the new one.
                if (self.stickerURL() != url) return;
                if (auto* store = dynamic_cast<KWMessageDatasourceElementSticker*>(&self)) {
                  // A store sticker keeps the size of its first picture; a failed one
                  // keeps the 150 × 150 bubble with the fallback inside.
                  if (image && store->imageSize_.width <= 0) store->imageSize_ = image->size();
                }
                self.resetAllDependentSizes();
                // image may be moved away here, so its size has to be read before this step.
                self.setImage(image ? std::move(image) : brokenPicture());
                self.requireReloadTableView();
              });
}

std::shared_ptr<platform::ui::TableViewCell> KWMessageDatasourceElementLegacySticker::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = KWMessageDatasourceElementPicture::cellForTableView(tableView);
  if (auto sticker = std::dynamic_pointer_cast<KWNonSystemMessageCellSticker>(cell)) {
    sticker->setNonSystemCellDelegate(platform::sharedSelf(this));
    sticker->setBubbleSize(imageBubbleSize());
    sticker->animatedImageView().setImage(image());
    sticker->setResponderToBeOverriden(responderToBeOverriden());
  }
  return cell;
}

}  // namespace tolvan
