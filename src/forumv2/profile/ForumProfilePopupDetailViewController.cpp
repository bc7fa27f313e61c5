/*
 * Shows a card about forum ranks over a faded background, either for one rank or for the whole
 * table. Both factories feed one constructor, and the presence of a table decides the banner's
 * content and the text's alignment. Loading the view builds the tree once and applies the theme;
 * each layout pass then stacks banner, notch strip, text and close button from the top down, every
 * frame starting where the previous one ended. The entry supplies the gradient, the notch colour
 * and the text, while the theme supplies the remaining colours.
 */
#include "forumv2/profile/ForumProfilePopupDetailViewController.h"

#include <algorithm>

#include "forumv2/profile/ForumProfileRankContentViews.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/TextAttributes.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/views/KWColorAdditions.h"
#include "ui/views/KWGradientView.h"
#include "ui/views/KWTransformAnimator.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

namespace {

// Template rendering makes the picture take its view's tint colour, which is how the notch gets
// the theme's and the rank's colours. A missing asset leaves the view without an image.
std::shared_ptr<platform::ui::ImageView> templatePicture(const char* name) {
  auto view = std::make_shared<platform::ui::ImageView>();
  auto image = platform::ui::ImageAssets::shared().named(name);
  view->setImage(image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate)
                       : nullptr);
  return view;
}

// Gives an empty size when there is no picture, so a missing notch collapses to zero height and
// the layout still works.
Size forumProfilePopupDetailViewControllerImageSize(const platform::ui::ImageView& v) {
  return v.image() ? v.image()->size() : Size{};
}

}  // namespace

// Makes the overview. The table's first entry lends the card its gradient, notch colour and
// description.
std::shared_ptr<ForumProfilePopupDetailViewController> ForumProfilePopupDetailViewController::create(
    const GameForumProfileRankInfo& table) {
  // An empty table would have no first entry: its overview shows empty texts.
  ForumProfileRankInfo first = table.rankArr.empty() ? ForumProfileRankInfo{} : table.rankArr.front();
  auto popup = KWViewController::make<ForumProfilePopupDetailViewController>(std::move(first), table);
  // The pop-up is its own transitioning delegate. That is set here because it takes a shared
  // pointer to the pop-up, which is not there yet while the constructor runs.
  popup->setTransitioningDelegate(popup);
  return popup;
}

// Makes the pop-up for one rank; passing no table is what selects the single-rank layout.
std::shared_ptr<ForumProfilePopupDetailViewController> ForumProfilePopupDetailViewController::create(
    const ForumProfileRankInfo& entry) {
  auto popup = KWViewController::make<ForumProfilePopupDetailViewController>(entry, std::nullopt);
  popup->setTransitioningDelegate(popup);
  return popup;
}

// `isGeneral_` reads the member because the parameter has already been moved from. Members are
// initialised in declaration order, so `profileRankInfo_` must stay declared before `isGeneral_`.
ForumProfilePopupDetailViewController::ForumProfilePopupDetailViewController(
    ForumProfileRankInfo rankInfo, std::optional<GameForumProfileRankInfo> table)
    : rankInfo_(std::move(rankInfo)),
      profileRankInfo_(std::move(table)),
      isGeneral_(profileRankInfo_.has_value()) {
  container_ = std::make_shared<View>();
  contentContainer_ = std::make_shared<View>();
  bannerContainer_ = std::make_shared<KWGradientView>();
  // The table may be dereferenced here because `isGeneral_` is true only when it has a value.
  if (isGeneral_)
    bannerContent_ = std::make_shared<OverallRankContentView>(*profileRankInfo_);
  else
    bannerContent_ = std::make_shared<RankContentView>(rankInfo_);
  bannerBottomBorder_ = std::make_shared<View>();
  bannerBottomBorderCenter_ = templatePicture("profile_medal_popup_shape_black");
  bannerBottomCenterImg_ = templatePicture("profile_medal_popup_shape");
  bannerBottomBorderLeft_ = std::make_shared<View>();
  bannerBottomBorderRight_ = std::make_shared<View>();
  detailContainer_ = std::make_shared<View>();
  lblContent_ = std::make_shared<platform::ui::Label>();
  btnDismiss_ = platform::ui::Button::make();
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
  // The animator works on the card and not on the whole view, so the faded background is not
  // scaled with it. `container_` has to exist by now.
  animator()->setTransformView(container_);
}

ForumProfilePopupDetailViewController::~ForumProfilePopupDetailViewController() = default;

void ForumProfilePopupDetailViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->addSubview(container_);
  contentContainer_->layer()->setCornerRadius(3);
  // Clipping cuts the banner and the text area to the rounded corners. The close button is
  // therefore added to `container_`: it lies below this view's bounds and would be cut off inside
  // it.
  contentContainer_->setClipsToBounds(true);
  container_->addSubview(contentContainer_);

  const auto& look = rankInfo_.rankUIAssets;
  auto gradient = std::make_shared<platform::ui::GradientLayer>();
  // A colour that does not parse becomes clear, so a bad value in the table costs one end of the
  // gradient and not the pop-up.
  gradient->colors = {colorFromHexString(look.gradient1).value_or(Color::clear()),
                      colorFromHexString(look.gradient2).value_or(Color::clear())};
  gradient->startPoint = {0, 1};
  gradient->endPoint = {0.7, 0};
  bannerContainer_->updateWithGradient(gradient);
  contentContainer_->addSubview(bannerContainer_);
  bannerContainer_->addSubview(bannerContent_);
  bannerContainer_->addSubview(bannerBottomBorder_);

  // A triangle colour that does not parse leaves the notch its inherited tint.
  if (auto tint = colorFromHexString(look.bannerBottomTriangle)) bannerBottomCenterImg_->setTintColor(*tint);
  bannerBottomBorderCenter_->addSubview(bannerBottomCenterImg_);
  bannerBottomBorder_->addSubview(bannerBottomBorderCenter_);
  bannerBottomBorder_->addSubview(bannerBottomBorderLeft_);
  bannerBottomBorder_->addSubview(bannerBottomBorderRight_);
  contentContainer_->addSubview(detailContainer_);

  platform::ui::TextAttributes attributes;
  attributes.font = KWTheme::fontOfSize(14);
  platform::ui::ParagraphStyle style;
  style.minimumLineHeight = 22;
  // The head indent moves every line after a paragraph's first by 13 points, which gives a hanging
  // indent.
  style.headIndent = 13;
  style.alignment = isGeneral_ ? platform::ui::TextAlignment::Left : platform::ui::TextAlignment::Center;
  attributes.paragraphStyle = style;
  lblContent_->setFont(KWTheme::fontOfSize(14));
  lblContent_->setNumberOfLines(0);
  lblContent_->setTextAlignment(style.alignment);
  lblContent_->setAttributedText(
      platform::ui::AttributedString(kwPhraseOf(this, rankInfo_.rankInfo.rankDescription), attributes));
  detailContainer_->addSubview(lblContent_);

  btnDismiss_->setBackgroundImage(platform::ui::ImageAssets::shared().named("homepage_nav_ic_popup_close"));
  btnDismiss_->setAccessibilityIdentifier(kDismissButtonID);
  // The button belongs to this controller, so an action holding a strong pointer would keep the
  // controller alive through its own button.
  auto weak = platform::weakSelf(this);
  dismissTap_ = btnDismiss_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto s = weak.lock()) s->tappedDismiss();
  });
  container_->addSubview(btnDismiss_);
  // Comes last, when the view is loaded and all parts are in place, so that the background gets
  // its colour too.
  configureTheme();
}

// The height for a width is asked of the concrete banner type. Any other content counts as 0 high,
// which leaves the banner only its notch strip.
double ForumProfilePopupDetailViewController::bannerContentHeight(double width) const {
  if (auto* overall = dynamic_cast<OverallRankContentView*>(bannerContent_.get()))
    return overall->heightForWidth(width);
  if (auto* rank = dynamic_cast<RankContentView*>(bannerContent_.get())) return rank->heightForWidth(width);
  return 0;
}

// The order of the steps matters, as each frame is read by the next. On a screen 375 points wide,
// with insets of 37, the card is 301 wide and its text 235. A text 44 high makes the detail area
// 16 + 44 + 28 = 88.
void ForumProfilePopupDetailViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const Rect b = view()->bounds();
  const double W = std::max(0.0, b.width() - 2 * kSideInset);

  const double contentH = bannerContentHeight(W);
  bannerContent_->setFrame(Rect{0, 0, W, contentH});
  const Size notch = forumProfilePopupDetailViewControllerImageSize(*bannerBottomBorderCenter_);
  // The strip lies inside the gradient banner. Its left and right parts cover the gradient in the
  // popover's colour, so only the notch in the middle breaks the edge. With W at 301 and a picture
  // 41 wide, the notch starts at 130 and the right part at 171, each side being 130 wide.
  bannerBottomBorder_->setFrame(Rect{0, contentH, W, notch.height});
  bannerBottomBorderCenter_->setFrame(Rect{(W - notch.width) / 2, 0, notch.width, notch.height});
  const Size inner = forumProfilePopupDetailViewControllerImageSize(*bannerBottomCenterImg_);
  bannerBottomCenterImg_->setFrame(Rect{(notch.width - inner.width) / 2, 0, inner.width, inner.height});
  bannerBottomBorderLeft_->setFrame(Rect{0, 0, bannerBottomBorderCenter_->frame().x(), notch.height});
  const double rightX = bannerBottomBorderCenter_->frame().maxX();
  bannerBottomBorderRight_->setFrame(Rect{rightX, 0, std::max(0.0, W - rightX), notch.height});
  bannerContainer_->setFrame(Rect{0, 0, W, bannerBottomBorder_->frame().maxY()});

  // The 66 points are the 33-point margins on both sides. The huge height lets the label report
  // all the lines it needs.
  const double textW = std::max(0.0, W - 66);
  const double textH = lblContent_->sizeThatFits(Size{textW, 1e6}).height;
  detailContainer_->setFrame(Rect{0, bannerContainer_->frame().maxY(), W, 16 + textH + 28});
  lblContent_->setFrame(Rect{33, 16, textW, textH});
  contentContainer_->setFrame(Rect{0, 0, W, detailContainer_->frame().maxY()});

  const auto close = btnDismiss_->currentBackgroundImage();
  const Size closeSize = close ? close->size() : Size{};
  btnDismiss_->setFrame(Rect{(W - closeSize.width) / 2, contentContainer_->frame().maxY() + kDismissGap,
                             closeSize.width, closeSize.height});
  // The button counts towards the height, so card and button are centred together. Without a close
  // picture the gap still counts.
  const double H = btnDismiss_->frame().maxY();
  // Bounds and centre, so that the animator scales the card about its middle.
  container_->setBounds(Rect{0, 0, W, H});
  container_->setCenter({b.midX(), b.midY()});
}

void ForumProfilePopupDetailViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = kwAppThemeOf(this);
  if (!theme || !detailContainer_) return;
  const auto& popover = *theme->popover();
  // The loaded check keeps a theme change from creating the view early just to colour it.
  if (isViewLoaded()) view()->setBackgroundColor(popover.fadedBGColor());
  detailContainer_->setBackgroundColor(popover.bgColor());
  lblContent_->setTextColor(popover.primaryLighterTextColor());
  bannerBottomBorderLeft_->setBackgroundColor(popover.bgColor());
  bannerBottomBorderRight_->setBackgroundColor(popover.bgColor());
  // The notch's outer shape takes the same colour as the strips beside it, so the three read as
  // one edge. The inner picture is its subview and inherits this tint unless the rank set one.
  bannerBottomBorderCenter_->setTintColor(popover.bgColor());
}

// The presenting controller does the closing, so a call while the pop-up is not presented does
// nothing.
void ForumProfilePopupDetailViewController::tappedDismiss() {
  if (auto* presenter = presentingViewController()) presenter->dismissViewController(true, {});
}

}  // namespace tolvan
