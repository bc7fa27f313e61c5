/*
 * Puts a card over a dimmed background on which the user picks the light or the dark theme.
 * Tapping a radio only moves the selection; the theme changes when OK is tapped, through the
 * setter given to create() or, without one, through the theme manager found for this controller.
 * The root view's tap and the close button dismiss without a change. viewDidLoad builds the views,
 * then ties them together with constraints, and last hands the card to the animator.
 */
#include "ui/views/KWRebrandViewController.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWRebrandOkayButton.h"
#include "ui/views/KWRebrandRadio.h"
#include "ui/views/KWTransformAnimator.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::Color;
using platform::ui::ConstraintMaker;

namespace {
Color rebrandViewControllerHex(std::string_view text) {
  return Color::fromHex(text).value_or(Color::black());
}

// Lets a plain member function without arguments serve as a tap handler: the lambda keeps the
// member pointer and calls it on the owner it is handed.
template <class V>
void rebrandViewControllerOnTap(const std::shared_ptr<platform::ui::View>& view,
                                const std::shared_ptr<V>& owner, void (V::*action)()) {
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addTarget<V>(owner, [action](V& self, platform::ui::GestureRecognizer&) { (self.*action)(); });
  view->addGestureRecognizer(tap);
}
}  // namespace

KWRebrandViewController::KWRebrandViewController() : animator_(std::make_shared<KWTransformAnimator>()) {
  setTransformAnimator(animator_);
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
}

std::shared_ptr<KWRebrandViewController> KWRebrandViewController::create(ThemeSetter setUpTheme) {
  auto vc = KWViewController::make<KWRebrandViewController>();
  // The controller is its own transitioning delegate. That takes a shared pointer to it, which
  // does not exist yet in the constructor, so instances should come from create().
  vc->setTransitioningDelegate(vc);
  // May be empty; didTapOk then changes the theme itself.
  vc->setUpTheme_ = std::move(setUpTheme);
  return vc;
}

void KWRebrandViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto self = platform::sharedSelf(this);
  auto root = view();
  // White level 0 at half opacity is a see-through black.
  root->setBackgroundColor(Color::white(0, 0.5));
  rebrandViewControllerOnTap<KWRebrandViewController>(root, self, &KWRebrandViewController::didTapCancel);

  contentView_ = std::make_shared<platform::ui::View>();
  contentView_->setBackgroundColor(Color::whiteColor());
  contentView_->layer()->setCornerRadius(2.5);
  contentView_->setClipsToBounds(true);
  root->addSubview(contentView_);

  auto& assets = platform::ui::ImageAssets::shared();
  dayBanner_ = std::make_shared<platform::ui::ImageView>(assets.named("whitephone_pop_up_image"));
  nightBanner_ = std::make_shared<platform::ui::ImageView>(assets.named("blackphone_pop_up_image"));
  divider_ = std::make_shared<platform::ui::View>();
  divider_->setBackgroundColor(rebrandViewControllerHex("ebebeb"));
  title_ = std::make_shared<platform::ui::Label>();
  title_->setFont(KWTheme::fontOfSize(16));
  title_->setTextColor(rebrandViewControllerHex("#1f0e0f"));
  title_->setText(kwPhraseOf(this, "ky_switch_day_night_mode"));
  title_->setTextAlignment(platform::ui::TextAlignment::Center);
  title_->setNumberOfLines(2);
  // The braced list needs a single element type, hence the casts; divider_ is already a plain
  // View.
  for (const auto& v : {std::static_pointer_cast<platform::ui::View>(dayBanner_),
                        std::static_pointer_cast<platform::ui::View>(nightBanner_), divider_,
                        std::static_pointer_cast<platform::ui::View>(title_)})
    contentView_->addSubview(v);

  dayRadio_ = std::make_shared<KWRebrandRadio>();
  nightRadio_ = std::make_shared<KWRebrandRadio>();
  contentView_->addSubview(dayRadio_);
  contentView_->addSubview(nightRadio_);
  rebrandViewControllerOnTap<KWRebrandViewController>(dayRadio_, self, &KWRebrandViewController::didTapDay);
  rebrandViewControllerOnTap<KWRebrandViewController>(nightRadio_, self,
                                                      &KWRebrandViewController::didTapNight);

  okBtn_ = std::make_shared<KWRebrandOkayButton>();
  contentView_->addSubview(okBtn_);
  rebrandViewControllerOnTap<KWRebrandViewController>(okBtn_, self, &KWRebrandViewController::didTapOk);

  closeBtn_ = std::make_shared<KWLayoutableButton>();
  closeBtn_->setImage(assets.named("rebrand_pop_up_close"), platform::ui::ControlStateNormal);
  // Centres the picture in a button that is larger than it: 12 points in a width of 40 start at
  // 14. Without a picture the size is zero and the rectangle shrinks to the middle.
  closeBtn_->setLayoutImageView([](KWLayoutableButton& b) {
    const auto image = b.image(platform::ui::ControlStateNormal);
    const platform::ui::Size size = image ? image->size() : platform::ui::Size{};
    return platform::ui::Rect{(b.bounds().width() - size.width) / 2, (b.bounds().height() - size.height) / 2,
                              size.width, size.height};
  });
  // The controller owns the button and the button keeps the handler, so a strong pointer in it
  // would keep the controller alive for good.
  std::weak_ptr<KWRebrandViewController> weak = self;
  closeBtn_->addTarget(self, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto vc = weak.lock()) vc->didTapCancel();
  });
  contentView_->addSubview(closeBtn_);

  // Must follow the addSubview calls, because the constraints join views that need a common
  // ancestor, and the pictures, whose sizes it reads.
  configureConstraints();
  animator_->setTransformView(contentView_);
  // Day is picked at the start, whatever theme is in use, so OK without touching a radio chooses
  // the light one.
  dayRadio_->setSelected(true);
  nightRadio_->setSelected(false);
}

void KWRebrandViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  // The title takes its two lines at the card's width (10 in from each
  // side): sized by its text on one endless line, a long title in another
  // language would be cut on the first.
  title_->setPreferredMaxLayoutWidth(std::max(0.0, view()->bounds().width() - 2 * kCardSideInset - 20));
}

void KWRebrandViewController::configureConstraints() {
  auto root = view();
  const auto dayImage = dayBanner_->image();
  // Height over width: a picture of 100 by 150 gives 1.5, so a column 120 wide becomes 180 high. A
  // missing picture or one of zero width gives a square instead of a division by zero.
  const double ratio =
      dayImage && dayImage->size().width > 0 ? dayImage->size().height / dayImage->size().width : 1.0;
  // No height is set here. It follows from the unbroken chain of title, day banner, day radio and
  // OK button down to the card's bottom; taking a link out leaves the height open.
  contentView_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().equalTo(anchors(root).leading()).offset(kCardSideInset);
    make.trailing().equalTo(anchors(root).trailing()).offset(-kCardSideInset);
    make.center().equalTo(root);
  });
  title_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(contentView_).top()).offset(31);
    make.centerX().equalTo(anchors(contentView_).centerX());
    make.leading().equalTo(anchors(contentView_).leading()).offset(10);
    make.trailing().equalTo(anchors(contentView_).trailing()).offset(-10);
  });
  dayBanner_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().equalTo(anchors(contentView_).leading()).offset(25);
    make.top().equalTo(anchors(title_).bottom()).offset(10);
    // Each banner fills its half of the card less 25 outside and 4 at the middle. On a card 300
    // wide that is 150 - 25 - 4 = 121 points each, with a gap of 8.
    make.trailing().equalTo(anchors(contentView_).centerX()).offset(-4);
    make.height().equalTo(anchors(dayBanner_).width()).multipliedBy(ratio);
  });
  nightBanner_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().equalTo(anchors(contentView_).centerX()).offset(4);
    make.top().equalTo(anchors(title_).bottom()).offset(10);
    make.trailing().equalTo(anchors(contentView_).trailing()).offset(-25);
    // Uses the day picture's ratio on purpose of layout: equal widths then give equal heights, and
    // the divider and both radios line up under the banners.
    make.height().equalTo(anchors(nightBanner_).width()).multipliedBy(ratio);
  });
  divider_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(dayBanner_).bottom());
    make.leading().equalTo(anchors(contentView_).leading()).offset(8);
    make.trailing().equalTo(anchors(contentView_).trailing()).offset(-8);
    make.height().equalTo(1.0);
  });
  dayRadio_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(dayBanner_).bottom());
    make.centerX().equalTo(anchors(dayBanner_).centerX());
    // Together with the shared centre this makes the radio as wide as its banner, so a tap
    // anywhere in that strip counts and not only one on the small box.
    make.trailing().equalTo(anchors(dayBanner_).trailing());
  });
  nightRadio_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(nightBanner_).bottom());
    make.centerX().equalTo(anchors(nightBanner_).centerX());
    make.leading().equalTo(anchors(nightBanner_).leading());
  });
  okBtn_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(dayRadio_).bottom());
    make.centerX().equalTo(anchors(contentView_).centerX());
    make.bottom().equalTo(anchors(contentView_).bottom()).offset(-10);
    // A lower limit only, so a longer text can still widen the button.
    make.width().greaterThanOrEqualTo(kOkMinWidth);
  });
  const auto closeImage = closeBtn_->image(platform::ui::ControlStateNormal);
  const platform::ui::Size closeSize = closeImage ? closeImage->size() : platform::ui::Size{};
  closeBtn_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(contentView_).top());
    make.trailing().equalTo(anchors(contentView_).trailing());
    // The extra room enlarges the area that takes taps around the picture; with no picture, the
    // room alone is the size.
    make.size().equalTo(
        platform::ui::Size{closeSize.width + kCloseButtonRoom, closeSize.height + kCloseButtonRoom});
  });
}

// Both radios are set in each handler, since neither clears the other.
void KWRebrandViewController::didTapDay() {
  dayRadio_->setSelected(true);
  nightRadio_->setSelected(false);
}

void KWRebrandViewController::didTapNight() {
  dayRadio_->setSelected(false);
  nightRadio_->setSelected(true);
}

void KWRebrandViewController::didTapOk() {
  // Reading the day radio is enough because the two tap handlers keep exactly one radio selected.
  const auto type = dayRadio_->selected() ? KWThemeTypeLight : KWThemeTypeDark;
  // A given setter is called even when the choice equals the current theme; the theme manager is
  // touched only when it differs. The card closes either way.
  if (setUpTheme_) {
    setUpTheme_(type);
  } else if (auto themes = kwThemesOf(*this); themes->currentThemeType() != type) {
    // Its own window's theme: the one it was shown over.
    themes->setCurrentThemeType(type);
  }
  dismissViewController(true);
}

void KWRebrandViewController::didTapCancel() {
  dismissViewController(true);
}

}  // namespace tolvan
