/*
 * Builds and lays out a tappable row whose parts ignore touches themselves, so a tap anywhere on
 * it reaches one recognizer on the row. The constructor makes the parts, and create() adds what
 * needs an owning shared_ptr: the tap and the theme registration. Theme colours come only from
 * configureTheme(), which create() runs once at the start.
 */
#include "videochannel/screens/LiveNotificationView.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "videochannel/screens/KWZeltTexts.h"

namespace tolvan {

using platform::ui::Rect;

LiveNotificationView::LiveNotificationView(const Rect& frame) : View(frame) {
  liveBtn_ = std::make_shared<platform::ui::Button>(platform::ui::ButtonType::Custom);
  // The rounded corners have to clip the background image that configureTheme() sets. A radius of
  // half the height, 24 / 2 = 12, gives the badge fully round ends.
  liveBtn_->setClipsToBounds(true);
  liveBtn_->layer()->setCornerRadius(kBadgeHeight / 2);
  liveBtn_->layer()->setBorderWidth(KWTheme::pixel());
  liveBtn_->layer()->setBorderColor(platform::ui::Color::fromRGBHex(0xff0000));
  liveBtn_->titleLabel()->setFont(KWTheme::fontOfSize(12));
  liveBtn_->setContentEdgeInsets(platform::ui::EdgeInsets{0, 8, 0, 8});
  liveBtn_->setTitleColor(platform::ui::Color::whiteColor());
  liveBtn_->setTitle("\u2022 " + kwZeltUppercased(kwPhraseOf(this, "ky_tournament_live")));
  // An enabled button would take the touch for itself, and a tap on the badge would not reach the
  // row.
  liveBtn_->setUserInteractionEnabled(false);
  titleLb_ = std::make_shared<platform::ui::Label>();
  titleLb_->setFont(KWTheme::fontOfSize(16));
  titleLb_->setUserInteractionEnabled(false);
  arrowView_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("ele_nav_ic_arrow_right"));
  arrowView_->setUserInteractionEnabled(false);
  bottomSeparatorView_ = std::make_shared<platform::ui::View>();
  for (auto v : std::initializer_list<std::shared_ptr<platform::ui::View>>{liveBtn_, titleLb_, arrowView_,
                                                                           bottomSeparatorView_})
    addSubview(v);
}

std::shared_ptr<LiveNotificationView> LiveNotificationView::create(const Rect& frame) {
  auto view = std::make_shared<LiveNotificationView>(frame);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // The view owns the recognizer and so this action; a strong reference here would keep the view
  // alive for good. didTap is read at the time of the tap, so the owner may set or change it
  // later.
  std::weak_ptr<LiveNotificationView> weak = view;
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    auto self = weak.lock();
    if (self && self->didTap) self->didTap();
  });
  view->addGestureRecognizer(tap);
  kwRegisterThemeable(view.get(), view);
  view->configureTheme();
  return view;
}

void LiveNotificationView::updateWithName(const std::string& name) {
  titleLb_->setText(name + " " + kwPhraseOf(this, "ky_is_livestreaming"));
  // The title's width decides where the arrow stands, so new text needs a new layout.
  setNeedsLayout();
}

void LiveNotificationView::configureTheme() {
  auto theme = kwAppThemeOf(this);
  setBackgroundColor(theme->common()->bgColor());
  titleLb_->setTextColor(theme->common()->primaryTextColor());
  liveBtn_->setBackgroundImage(KWTheme::imageForColor(theme->live()->actionColor()));
  bottomSeparatorView_->setBackgroundColor(theme->common()->cellSeparatorColor());
}

void LiveNotificationView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double midY = b.size.height / 2;
  // The badge keeps its full width; the title gives way first.
  const double badgeW = liveBtn_->intrinsicContentSize().width;
  liveBtn_->setFrame(Rect{12, midY - kBadgeHeight / 2, badgeW, kBadgeHeight});
  const auto arrow = arrowView_->intrinsicContentSize();
  const double titleX = liveBtn_->frame().maxX() + 12;
  const double titleH = titleLb_->intrinsicContentSize().height;
  // The title gets its natural width, cut to what the badge, the arrow and the margins leave, and
  // never below zero. In a row 375 wide with a badge of 60 and an arrow of 20, titleX is 84 and
  // the limit 375 - 12 - 20 - 84 = 259. A title of 300 is cut to 259.
  const double titleW = std::max(
      0.0, std::min(titleLb_->intrinsicContentSize().width, b.size.width - 12 - arrow.width - titleX));
  titleLb_->setFrame(Rect{titleX, midY - titleH / 2, titleW, titleH});
  // The arrow follows the end of the title rather than the row's edge. In the same row a title of
  // 100 puts it at 184, while a cut title puts it at 343, ending 12 points before the edge.
  arrowView_->setFrame(Rect{titleLb_->frame().maxX(), midY - arrow.height / 2, arrow.width, arrow.height});
  const double px = KWTheme::pixel();
  // One physical pixel high and inside the bounds, along the bottom edge.
  bottomSeparatorView_->setFrame(Rect{0, b.size.height - px, b.size.width, px});
}

}  // namespace tolvan
