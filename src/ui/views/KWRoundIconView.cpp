/*
 * Builds the ring, disc and image once in the constructor, then changes the look by swapping
 * constraints and border width, so no view is created or removed on a mode change. The image is
 * sized from the disc in ring mode, which ties both to the padding. Corner radii are set from the
 * nominal dimension first and corrected from the real frame at each layout pass.
 */
#include "ui/views/KWRoundIconView.h"

#include <algorithm>

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;

KWRoundIconView::KWRoundIconView(const platform::ui::Rect& frame, double dimension, double padding)
    : View(frame),
      dimension_(dimension > 0 ? dimension : kDefaultDimension),
      padding_(padding > 0 ? padding : kDefaultPadding) {
  const auto white = kwAppThemeOf(this)->common()->whiteColor();
  setBackgroundColor(platform::ui::Color::clear());
  layer()->setBorderColor(white);
  layer()->setBorderWidth(KWTheme::pixel());
  // Provisional radii until the first layout: with the defaults, 84 / 2 = 42 for the ring and 42 -
  // 4 = 38 for the disc.
  layer()->setCornerRadius(dimension_ / 2);
  disc_ = std::make_shared<View>();
  disc_->setBackgroundColor(white);
  disc_->layer()->setCornerRadius(dimension_ / 2 - padding_);
  disc_->layer()->setShadowColor(platform::ui::Color::black());
  disc_->layer()->setShadowOpacity(0.5);
  addSubview(disc_);
  imageView_ = std::make_shared<platform::ui::ImageView>();
  imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  imageView_->setBackgroundColor(platform::ui::Color::clear());
  addSubview(imageView_);
  setContentHuggingPriority(1000, platform::ui::LayoutAxis::Horizontal);
  setContentHuggingPriority(1000, platform::ui::LayoutAxis::Vertical);
  // This has to come after both addSubview calls, because the constraints tie the subviews to this
  // view and to each other.
  setupContentsMode();
}

void KWRoundIconView::setContentViewMode(uint32_t mode) {
  mode_ = mode;
  setupContentsMode();
}

// Any mode other than 1 is treated as the ring. Constraints are remade rather than added, as the
// zero height of the plain mode would otherwise clash with the ring's insets.
void KWRoundIconView::setupContentsMode() {
  if (mode_ == 1) {
    layer()->setBorderWidth(0);
    disc_->remakeConstraints([&](ConstraintMaker& make) {
      make.leading().trailing().top().equalTo(this);
      // Zero height hides the disc while it stays in the view tree, ready for a switch back.
      make.height().equalTo(0.0);
    });
    imageView_->remakeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(this); });
  } else {
    layer()->setBorderWidth(KWTheme::pixel());
    disc_->remakeConstraints([&](ConstraintMaker& make) {
      make.edges().equalTo(this).insets({padding_, padding_, padding_, padding_});
    });
    imageView_->remakeConstraints([&](ConstraintMaker& make) {
      make.center().equalTo(this);
      make.width().equalTo(anchors(disc_).width()).multipliedBy(0.7);
      make.height().equalTo(anchors(disc_).height()).multipliedBy(0.7);
    });
  }
  setNeedsLayout();
}

void KWRoundIconView::layoutSubviews() {
  View::layoutSubviews();
  // The shorter side decides, so a frame that is not square never gets a radius above half its
  // height or width. The disc's radius stops at 0 when the padding exceeds the ring's radius.
  const double radius = std::min(frame().width(), frame().height()) / 2;
  layer()->setCornerRadius(radius);
  disc_->layer()->setCornerRadius(std::max(0.0, radius - padding_));
}

}  // namespace tolvan
