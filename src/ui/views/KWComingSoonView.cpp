/*
 * Builds a themed placeholder in which an icon and a label are stacked between two invisible
 * spacers. The constructor creates the subviews, themes them and then adds the constraints, while
 * `create` also registers the view for theme changes. Each call of `configureTheme` asks the
 * picture getter again.
 */
#include "ui/views/KWComingSoonView.h"

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;

// Registration needs the owning pointer, which doesn't exist while the constructor runs.
std::shared_ptr<KWComingSoonView> KWComingSoonView::create(Picture picture, const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWComingSoonView>(picture, frame);
  kwRegisterThemeable(view.get(), view);
  return view;
}

KWComingSoonView::KWComingSoonView(Picture picture, const platform::ui::Rect& frame)
    : View(frame), picture_(picture) {
  iconView_ = std::make_shared<platform::ui::ImageView>();
  iconView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  textLabel_ = std::make_shared<platform::ui::Label>();
  textLabel_->setText(kwPhraseOf(this, "ky_coming_soon"));
  textLabel_->setFont(KWTheme::fontOfSize(15));
  padding1_ = std::make_shared<View>();
  padding2_ = std::make_shared<View>();
  addSubview(padding1_);
  addSubview(iconView_);
  addSubview(textLabel_);
  addSubview(padding2_);
  // Must come before the constraints, because the icon's size is taken from the image set here.
  configureTheme();

  auto self = this;
  padding1_->makeConstraints([&](ConstraintMaker& make) { make.top().equalTo(anchors(self).top()); });
  const auto image = iconView_->image();
  // Without an image the icon gets zero size.
  const platform::ui::Size iconSize = image ? image->size() : platform::ui::Size{};
  iconView_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(padding1_).bottom());
    make.centerX().equalTo(anchors(self).centerX());
    make.size().equalTo(iconSize);
  });
  textLabel_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(iconView_).bottom()).offset(kTextGap);
    make.centerX().equalTo(anchors(self).centerX());
  });
  // Equal heights share the spare room: in a 400-point view with a 100-point icon and an 18-point
  // label, each spacer gets (400 - 100 - 24 - 18) / 2 = 129.
  padding2_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(textLabel_).bottom());
    make.bottom().equalTo(anchors(self).bottom());
    make.height().equalTo(anchors(padding1_).height());
  });
}

void KWComingSoonView::configureTheme() {
  auto theme = kwAppThemeOf(this);
  // Without a theme the current picture and text colour stay.
  if (!theme) return;
  iconView_->setImage(picture_ ? picture_(*theme) : nullptr);
  textLabel_->setTextColor(theme->common()->primaryTextColor());
}

}  // namespace tolvan
