#pragma once
// One gift of the keyboard's grid and its cell: the icon, the name and the
// price (or the free text), with a red frame round the chosen gift. The
// choice lives on the element, so it survives cell reuse and refreshes.
// GiftTouchView, the keyboard's root, never takes a touch itself: touches on
// its empty parts reach the stream below, and subviews that stick out of it
// (the quantity list above the landscape keyboard) still get theirs.

#include <memory>
#include <string>

#include "live/KWTVGiftModels.h"
#include "live/gifts/GiftSendingPack.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"
#include "ui/elements/KWCollElement.h"

namespace tolvan {

class GiftKeyboardElement : public KWCollElement {
 public:
  static constexpr const char* kCellClass = "GiftKeyboardElementCell";
  GiftKeyboardElement(KWTVGiftInfo gift, GiftKeyboardOrientationMode mode)
      : giftModel(std::move(gift)), orientationMode(mode) {}
  std::string cellClassName() const override { return kCellClass; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override;

  KWTVGiftInfo giftModel;
  bool isSelecting = false;
  GiftKeyboardOrientationMode orientationMode;
};

class GiftKeyboardElementCell : public platform::ui::CollectionViewCell, public KWCollElementCell {
 public:
  GiftKeyboardElementCell();
  std::string className() const override { return GiftKeyboardElement::kCellClass; }

  std::shared_ptr<KWCollElement> element() const override { return element_.lock(); }
  void setElement(const std::shared_ptr<KWCollElement>& element) override;
  void configureWithGift(const KWTVGiftInfo& gift);
  void updateSelectedStyle(bool selected);
  void configureTheme();
  void layoutSubviews() override;

  platform::ui::View& myContentView() const { return *myContentView_; }
  platform::ui::Label& descLb() const { return *descLb_; }
  platform::ui::Label& priceLb() const { return *priceLb_; }
  platform::ui::ImageView& imageView() const { return *imageView_; }

 private:
  std::shared_ptr<platform::ui::View> myContentView_;
  std::shared_ptr<platform::ui::ImageView> imageView_;
  std::shared_ptr<platform::ui::Label> descLb_, priceLb_;
  std::weak_ptr<KWCollElement> element_;
  GiftKeyboardOrientationMode mode_ = GiftKeyboardOrientationMode::portrait;
};

class GiftTouchView : public platform::ui::View {
 public:
  std::string className() const override { return "GiftTouchView"; }
  platform::ui::View* hitTest(platform::ui::Point p) override;
};

}  // namespace tolvan
