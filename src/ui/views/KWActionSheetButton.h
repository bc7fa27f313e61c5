#pragma once
// One choice of the action sheet: the item it shows (kind, title, colour,
// handler) and a weak link to the sheet. Touch-up-inside tells the sheet; a
// button whose sheet has gone does nothing. Private to the sheet.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"

namespace tolvan {

enum class KWActionSheetItemType { Normal, Cancel, Destructive };

struct KWActionSheetItem {
  KWActionSheetItemType itemType = KWActionSheetItemType::Normal;
  std::string title;
  platform::ui::Color titleColor;
  std::function<void()> onTapAction;
};

class KWActionSheetButton;

class KWActionSheetButtonDelegate {
 public:
  virtual ~KWActionSheetButtonDelegate() = default;
  virtual void didTapActionSheetButton(KWActionSheetButton& button) = 0;
};

class KWActionSheetButton : public platform::ui::Button {
 public:
  // Styled from the current theme: popover background, highlighted common
  // colour, wrapping centred title (19 pt; bold for the cancel item), insets
  // 17/10 and a half-point separator border on the normal and destructive items.
  static std::shared_ptr<KWActionSheetButton> make(std::shared_ptr<KWActionSheetItem> item,
                                                   std::weak_ptr<KWActionSheetButtonDelegate> delegate);
  KWActionSheetButton();
  std::string className() const override { return "KWActionSheetButton"; }

  const std::shared_ptr<KWActionSheetItem>& actionSheetItem() const { return item_; }
  void onButtonTap();

  // Titles wrap at the title label's preferred width (the sheet sets it).
  platform::ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWActionSheetItem> item_;
  std::weak_ptr<KWActionSheetButtonDelegate> delegate_;
  platform::Subscription tapAction_;
};

}  // namespace tolvan
