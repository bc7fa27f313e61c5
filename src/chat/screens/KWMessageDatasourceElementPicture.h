#pragma once
// The rows whose bubble is a picture (image, legacy sticker, store sticker):
// the picture's bubble size within the kind's maximum, the cached row
// height, and the picture loaded through the web-image manager — only from
// http(s) URLs, never blocking the main loop, late completions for a URL the
// row no longer shows ignored, and "icon_broken_picture" when nothing came.

#include <memory>
#include <string>

#include "chat/screens/KWMessageDatasourceElementBase.h"
#include "chat/screens/KWNonSystemMessageCell.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWMessageDatasourceElementPicture : public KWMessageDatasourceElementBase,
                                          public RZElementDynamicHeight,
                                          public KWNonSystemMessageCellDelegate {
 public:
  using KWMessageDatasourceElementBase::KWMessageDatasourceElementBase;
  std::string className() const override { return "KWMessageDatasourceElementPicture"; }

  double requiredHeightForWidth(double width) override;
  // The picture part of the bubble; 150 × 150 (not kept) while unknown.
  platform::ui::Size imageBubbleSize();
  platform::ui::Size myBubbleSize() const { return myBubbleSize_; }
  const std::shared_ptr<platform::ui::Image>& image() const { return image_; }
  void resetAllDependentSizes() {
    imageBubbleSize_ = {};
    myBubbleSize_ = {};
  }
  void setDelegate(std::weak_ptr<KWMessageProtocol> d) { delegate_ = std::move(d); }
  std::shared_ptr<KWMessageProtocol> delegate() const { return delegate_.lock(); }

  void nonSystemMessageCellDidTapStatusView(KWNonSystemMessageCell&) override;
  static std::shared_ptr<platform::ui::Image> brokenPicture();

 protected:
  virtual platform::ui::Size baseSize() const = 0;
  virtual platform::ui::EdgeInsets contentInsets() const;
  virtual platform::ui::Size maximumSize() const { return {215, 400}; }
  void setImage(std::shared_ptr<platform::ui::Image> image) { image_ = std::move(image); }
  // Loads `url` (http or https only) and then calls `done` on the main loop
  // with the picture, or null when it failed or the URL is not allowed.
  // Holds the row weakly.
  void loadPicture(
      const std::string& url,
      std::function<void(KWMessageDatasourceElementPicture&, std::shared_ptr<platform::ui::Image>)> done);

 private:
  std::weak_ptr<KWMessageProtocol> delegate_;
  std::shared_ptr<platform::ui::Image> image_;
  platform::ui::Size imageBubbleSize_;
  platform::ui::Size myBubbleSize_;
  platform::ui::Size myNameSize_;
  double myWidth_ = 0;
};

}  // namespace tolvan
