/*
 * Stacks a picture and a wrapping hint from the top down. The constructor builds both views and
 * colours the hint; layoutSubviews then places the picture and hangs the text from its bottom
 * edge, so the picture's frame has to be set first. The texts and the picture are fixed at
 * construction, and only the colour is set again when configureTheme runs.
 */
#include "contacts/screens/KWChatsEmptyView.h"

#include <algorithm>
#include <limits>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

// Registration takes the owning shared pointer, which does not exist yet while the constructor
// runs, so it happens here. A view built directly through the constructor is coloured but not
// registered.
std::shared_ptr<KWChatsEmptyView> KWChatsEmptyView::create(const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWChatsEmptyView>(frame);
  kwRegisterThemeable(view.get(), view);
  return view;
}

KWChatsEmptyView::KWChatsEmptyView(const platform::ui::Rect& frame) : platform::ui::View(frame) {
  iconView_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("chat_nav_img_nochat"));
  emptyTextlbl_ = std::make_shared<platform::ui::Label>();
  emptyTextlbl_->setText(kwPhraseOf(this, "ky_sm_label_start_new_chat"));
  emptyTextlbl_->setFont(KWTheme::fontOfSize(14));
  emptyTextlbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  // Zero means no line limit, so a long translation wraps instead of being cut.
  emptyTextlbl_->setNumberOfLines(0);
  addSubview(iconView_);
  addSubview(emptyTextlbl_);
  configureTheme();
  configureConstraints();
}

void KWChatsEmptyView::configureTheme() {
  emptyTextlbl_->setTextColor(kwAppThemeOf(this)->common()->primaryLighterTextColor());
}

void KWChatsEmptyView::layoutSubviews() {
  platform::ui::View::layoutSubviews();
  const auto b = bounds();
  const auto side = iconView_->image() ? iconView_->image()->size() : platform::ui::Size{};
  iconView_->setFrame({b.midX() - side.width / 2, b.minY() + kIconTop, side.width, side.height});
  const double w = std::max(0.0, b.width() - 2 * kSideInset);
  // Height is left unbounded to learn how tall the wrapped text gets at this width, for example
  // 300 in a view 320 wide. Without a picture the size is zero and the text starts at 110 + 12 =
  // 122.
  const double h = emptyTextlbl_->sizeThatFits({w, std::numeric_limits<double>::max()}).height;
  emptyTextlbl_->setFrame({b.minX() + kSideInset, iconView_->frame().maxY() + kTextGap, w, h});
}

}  // namespace tolvan
