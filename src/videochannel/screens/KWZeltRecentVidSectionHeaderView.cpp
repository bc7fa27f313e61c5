/*
 * Fills a red bar with an icon and an upper-case phrase once, in the constructor, and places them
 * again from the bounds at each layout.
 */
#include "videochannel/screens/KWZeltRecentVidSectionHeaderView.h"

#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"
#include "videochannel/screens/KWZeltTexts.h"

namespace tolvan {

using platform::ui::Rect;

KWZeltRecentVidSectionHeaderView::KWZeltRecentVidSectionHeaderView(const Rect& frame) : View(frame) {
  containerView_ = std::make_shared<platform::ui::View>();
  containerView_->setBackgroundColor(platform::ui::Color::rgb255(207, 3, 30));
  addSubview(containerView_);
  icon_ = std::make_shared<platform::ui::ImageView>(platform::ui::ImageAssets::shared().named("IconFilm"));
  containerView_->addSubview(icon_);
  title_ = std::make_shared<platform::ui::Label>();
  title_->setFont(KWTheme::fontOfSize(15));
  title_->setTextColor(platform::ui::Color::whiteColor());
  // The phrase is looked up only here; no other method of this class sets the text again.
  title_->setText(kwZeltUppercased(kwPhraseOf(this, "ky_qk_recent_video")));
  containerView_->addSubview(title_);
}

void KWZeltRecentVidSectionHeaderView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  containerView_->setFrame(b);
  icon_->setFrame(Rect{10, (b.size.height - 15) / 2, 15, 15});
  const double x = icon_->frame().maxX() + 10;
  // The title shares the icon's top and height to stay level with it. In a bar of 375 × 35 the
  // icon is at (10, 10) and the title starts at x = 35, 330 points wide.
  title_->setFrame(Rect{x, icon_->frame().minY(), std::max(0.0, b.size.width - 10 - x), 15});
}

}  // namespace tolvan
