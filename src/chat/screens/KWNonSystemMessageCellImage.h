#pragma once
// The bubble of a picture message: the picture itself takes the bubble's
// shape (the direction's mask) and outline; while there is no picture a
// spinner turns on a dark bubble. A tap on the bubble opens the picture.

#include <memory>

#include "chat/screens/KWNonSystemMessageCell.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWNonSystemMessageCellImage;

class KWMessageCellImageDelegate {
 public:
  virtual ~KWMessageCellImageDelegate() = default;
  virtual void cellDidTapImage(KWNonSystemMessageCellImage&) {}
};

class KWNonSystemMessageCellImage : public KWNonSystemMessageCell {
 public:
  static platform::ui::EdgeInsets contentInsetForMessage(bool outgoing);
  static platform::ui::Color loadingBubbleColor();  // #191c24

  KWNonSystemMessageCellImage(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWNonSystemMessageCellImage"; }

  void setImageCellDelegate(std::weak_ptr<KWMessageCellImageDelegate> d) { imageDelegate_ = std::move(d); }
  const std::shared_ptr<platform::ui::Image>& image() const { return image_; }
  void setImage(std::shared_ptr<platform::ui::Image> image);
  // Whether the thumbnail is in the web-image cache: Copy and Forward need it.
  void setThumbnailCached(bool cached) { thumbnailCached_ = cached; }
  bool isLoadingShown() const;
  void maskImageWithBubbleView();
  void didTapBubble();
  std::vector<platform::ui::MenuItem> menuItems() override;

  void setSelected(bool selected, bool animated = false) override;
  void configureTheme() override;
  void layoutSubviews() override;

 protected:
  platform::ui::EdgeInsets contentInsets(bool outgoing) const override {
    return contentInsetForMessage(outgoing);
  }

 private:
  std::weak_ptr<KWMessageCellImageDelegate> imageDelegate_;
  std::shared_ptr<platform::ui::Image> image_;
  std::shared_ptr<platform::ui::ImageView> bubbleBorder_;
  std::shared_ptr<platform::ui::ImageView> bubbleMask_;
  std::shared_ptr<platform::ui::ActivityIndicatorView> spinner_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> bubbleTap_;
  bool thumbnailCached_ = false;
  bool tapWired_ = false;
};

}  // namespace tolvan
