/*
 * Lays out a prize picture with a caption under it, and builds three result labels in a second,
 * separate view. In the gift view the picture's own size drives everything: giftSize feeds both
 * sizeThatFits and layoutSubviews, which must use the same gaps and the same text width for the
 * reported height to fit the content. Its constructor creates the subviews before configureTheme
 * colours them. The result view neither registers for theme changes nor sets frames for its
 * labels.
 */
#include "games/screens/KWGameConnectGiftView.h"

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

using platform::ui::Rect;
using platform::ui::Size;

std::shared_ptr<KWGameConnectGiftView> KWGameConnectGiftView::create(const Rect& frame) {
  auto view = std::make_shared<KWGameConnectGiftView>(frame);
  // Done here and not in the constructor because a shared_ptr to the view must exist first; the
  // aliasing pointer keeps the view's ownership and points at its KWThemeable base.
  if (auto themes = kwThemesOf(view.get()))
    themes->registerThemeable(std::shared_ptr<KWThemeable>(view, view.get()));
  return view;
}

KWGameConnectGiftView::KWGameConnectGiftView(const Rect& frame) : View(frame) {
  gift_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("bck_connectPrizes"));
  addSubview(gift_);
  connectExplain_ = std::make_shared<platform::ui::Label>();
  connectExplain_->setText(kwPhraseOf(this, "ky_label_game_connect_explain_gift"));
  connectExplain_->setFont(KWTheme::fontOfSize(10));
  connectExplain_->setNumberOfLines(0);
  connectExplain_->setTextAlignment(platform::ui::TextAlignment::Center);
  addSubview(connectExplain_);
  divider_ = std::make_shared<platform::ui::View>();
  addSubview(divider_);
  configureTheme();
}

Size KWGameConnectGiftView::giftSize() const {
  // Without a picture the size is zero, so the gift view still measures and lays out, with the
  // fixed gaps around the text.
  return gift_->image() ? gift_->image()->size() : Size{0, 0};
}

Size KWGameConnectGiftView::sizeThatFits(Size size) const {
  const Size image = giftSize();
  // The caption wraps at the picture's width, not at the offered one, so the resulting height does
  // not depend on size.width. The 1e6 stands for unlimited height.
  const double text = connectExplain_->sizeThatFits({image.width, 1e6}).height;
  return {size.width, 20 + image.height + 10 + text + 20};
}

void KWGameConnectGiftView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const Size image = giftSize();
  // Centred horizontally: a picture 200 wide in a 375 wide view starts at 87.5. A picture wider
  // than the view gets a negative x and sticks out equally on both sides.
  gift_->setFrame({(b.width() - image.width) / 2, 20, image.width, image.height});
  const double text = connectExplain_->sizeThatFits({image.width, 1e6}).height;
  connectExplain_->setFrame({gift_->frame().minX(), gift_->frame().maxY() + 10, image.width, text});
  divider_->setFrame({0, b.height() - KWTheme::pixel(), b.width(), KWTheme::pixel()});
}

void KWGameConnectGiftView::configureTheme() {
  const auto& common = *kwThemesOf(this)->app()->common();
  setBackgroundColor(common.bgColor());
  connectExplain_->setTextColor(common.primaryTextColor());
  divider_->setBackgroundColor(common.cellSeparatorColor());
}

std::shared_ptr<KWGameConnectCheckedErrorView> KWGameConnectCheckedErrorView::create(const Rect& frame) {
  return std::make_shared<KWGameConnectCheckedErrorView>(frame);
}

KWGameConnectCheckedErrorView::KWGameConnectCheckedErrorView(const Rect& frame) : View(frame) {
  // Gives the three labels one look and adds each as a subview, so they stack in the order of the
  // calls below. The phrase is looked up once, at construction.
  auto make = [this](const char* key) {
    auto label = std::make_shared<platform::ui::Label>();
    label->setText(kwPhraseOf(this, key));
    // A fixed colour: the result reads the same in either theme.
    label->setTextColor(platform::ui::Color::fromRGBHex(0x333333));
    label->setBackgroundColor(platform::ui::Color::clear());
    label->setFont(platform::ui::Font::systemFont(14));
    // Zero means no line limit, so a long translation wraps between words instead of being cut at
    // a fixed number of lines.
    label->setNumberOfLines(0);
    label->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    addSubview(label);
    return label;
  };
  successfulGames_ = make("ky_label_games_successfully_connect");
  failedGames_ = make("ky_label_games_failed_connect");
  connectLater_ = make("ky_label_game_connect_later");
}

}  // namespace tolvan
