/*
 * Loads the picture of an image message and feeds it to the cell. Setting the message starts the
 * load: a local picture is taken from the cache at once, otherwise the thumbnail is requested and,
 * if that fails, the full picture, with a broken-picture icon as the last resort. Each web result
 * clears the cached sizes and asks for a reload, so that height and cell are built anew. Until a
 * picture is there, the size announced in the message shapes the bubble.
 */
#include "chat/screens/KWMessageDatasourceElementImage.h"

#include "platform/foundation/WeakSelf.h"

#include "chat/screens/KWMessagePictureRules.h"
#include "chat/screens/KWMessagePictures.h"
#include "input/screens/KWInputPasteboard.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pasteboard.h"
#include "protocol/body/KWMessageElement.h"

namespace tolvan {

std::shared_ptr<RZElementCell> KWMessageDatasourceElementImage::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWNonSystemMessageCellImage>(platform::ui::TableViewCellStyle::Default,
                                                          reuseIdentifier);
}

void KWMessageDatasourceElementImage::setMessageElementVM(const KWMessageElementVM& vm) {
  KWMessageDatasourceElementPicture::setMessageElementVM(vm);
  // Must follow the base call, since startLoad reads the message stored there.
  startLoad();
}

void KWMessageDatasourceElementImage::startLoad() {
  if (!messageElementVM()) return;
  const KWMessageElement& element = messageElementVM()->messageElement();
  if (element.type != KWMessageElement::Image) return;
  if (element.imageKind == KWMessageElement::LocalCache) {
    // No reload is asked on this path, because the picture is in place before setMessageElementVM
    // returns.
    if (auto pictures = listContext().port<KWMessagePictures>())
      setImage(pictures->cachedImageOfType(1, element.cacheURL));
    return;
  }
  // Copied, not referenced: the callback runs with this value after the row may have been given
  // another message.
  const std::string thumb = element.thumbnailURL;
  loadPicture(
      thumb, [thumb](KWMessageDatasourceElementPicture& base, std::shared_ptr<platform::ui::Image> image) {
        // The cast holds because loadPicture passes back the row it was called on, which is of
        // this class.
        auto& self = static_cast<KWMessageDatasourceElementImage&>(base);
        // A result for a thumbnail the row no longer shows is dropped before it touches sizes or
        // image.
        if (!self.messageElementVM() || self.messageElementVM()->messageElement().thumbnailURL != thumb)
          return;
        // The height so far came from the announced size or the placeholder; left in the cache, it
        // would survive the reload.
        self.resetAllDependentSizes();
        if (image) {
          // Set only when the thumbnail itself arrived. It stays false for a local picture, the
          // full picture or the icon, and the cell is told so through setThumbnailCached.
          self.thumbnailLoaded_ = true;
          self.setImage(std::move(image));
          self.requireReloadTableView();
          return;
        }
        // The second attempt has its own URL and its own stale check, this time against imageURL.
        const std::string full = self.messageElementVM()->messageElement().imageURL;
        self.loadPicture(
            full, [full](KWMessageDatasourceElementPicture& b, std::shared_ptr<platform::ui::Image> picture) {
              if (!b.messageElementVM() || b.messageElementVM()->messageElement().imageURL != full) return;
              b.resetAllDependentSizes();
              static_cast<KWMessageDatasourceElementImage&>(b).setImage(picture ? std::move(picture)
                                                                                : brokenPicture());
              b.requireReloadTableView();
            });
        // Reloads at once with the cleared sizes, while the full picture is still on its way; its
        // own callback reloads again.
        self.requireReloadTableView();
      });
}

platform::ui::Size KWMessageDatasourceElementImage::baseSize() const {
  // A loaded picture outranks the announced size, so the bubble follows the real proportions once
  // they are known.
  if (image()) return kwThumbSizeForOriginalSize(image()->size(), false);
  if (!messageElementVM()) return {};
  const auto& info = messageElementVM()->messageElement().imageInfo;
  // A zero side counts as unknown. The empty size returned then makes imageBubbleSize answer with
  // its placeholder.
  if (info && info->width != 0 && info->height != 0) {
    return kwThumbSizeForOriginalSize({static_cast<double>(info->width), static_cast<double>(info->height)},
                                      false);
  }
  return {};
}

platform::ui::EdgeInsets KWMessageDatasourceElementImage::contentInsets() const {
  return KWNonSystemMessageCellImage::contentInsetForMessage(isOutgoing());
}

std::shared_ptr<platform::ui::TableViewCell> KWMessageDatasourceElementImage::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = KWMessageDatasourceElementPicture::cellForTableView(tableView);
  if (auto image = std::dynamic_pointer_cast<KWNonSystemMessageCellImage>(cell)) {
    auto self = platform::sharedSelf(this);
    image->setNonSystemCellDelegate(self);
    image->setImageCellDelegate(self);
    // Computed on demand if not cached, so the cell gets a usable size even when no height was
    // requested before.
    image->setBubbleSize(imageBubbleSize());
    image->setThumbnailCached(thumbnailLoaded_);
    // Written with this-> because the local cell variable hides the image() method.
    image->setImage(this->image());
    image->setResponderToBeOverriden(responderToBeOverriden());
  }
  return cell;
}

void KWMessageDatasourceElementImage::cellDidTapImage(KWNonSystemMessageCellImage&) {
  if (auto d = imageDelegate_.lock()) d->messageDatasourceElementImageDidTapOnImageElement(*this);
}

void KWMessageDatasourceElementImage::nonSystemMessageCellDidTapCopy(KWNonSystemMessageCell&) {
  if (!messageElementVM()) return;
  auto& board = platform::ui::Pasteboard::general();
  // Cleared before archiving, so when no data comes out the pasteboard is left empty and the
  // earlier content is gone.
  board.clear();
  if (auto data = kwArchivePasteboardImage(messageElementVM()->messageElement())) {
    board.setData(*data, kKWPasteboardImageType);
  }
}

void KWMessageDatasourceElementImage::nonSystemMessageCellDidTapForward(KWNonSystemMessageCell&) {
  if (auto d = delegate(); d && messageElementVM()) d->forwardMessage(*messageElementVM());
}

}  // namespace tolvan
