/*
 * Shows a picture over one line of text and keeps the pair centred at whatever size the view gets.
 * The constructor builds the views with the default phrase and first colour; create then registers
 * the view for theme changes, and layoutSubviews measures both parts again on each pass.
 */
#include "comments/screens/KWCommentsEmptyView.h"

#include <algorithm>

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

std::shared_ptr<KWCommentsEmptyView> KWCommentsEmptyView::create(const char* imageName, const char* phrase) {
  auto view = std::make_shared<KWCommentsEmptyView>(imageName, phrase);
  // Registration takes a shared owner, which does not exist yet inside the constructor; a view
  // built directly keeps its first text colour until configureTheme is called.
  kwRegisterThemeable(view.get(), view);
  return view;
}

KWCommentsEmptyView::KWCommentsEmptyView(const char* imageName, const char* phrase)
    : container_(std::make_shared<platform::ui::View>()),
      icon_(std::make_shared<platform::ui::ImageView>(platform::ui::ImageAssets::shared().named(imageName))),
      label_(std::make_shared<platform::ui::Label>()) {
  addSubview(container_);
  container_->addSubview(icon_);
  container_->addSubview(label_);
  label_->setFont(KWTheme::fontOfSize(13));
  label_->setTextAlignment(platform::ui::TextAlignment::Center);
  label_->setText(kwPhraseOf(this, phrase));
  configureTheme();
}

void KWCommentsEmptyView::setEmptyText(std::string text) {
  emptyText_ = text;
  label_->setText(text);
  // A new text changes the width and height of the pair, so the frames have to be worked out
  // again.
  setNeedsLayout();
}

void KWCommentsEmptyView::configureTheme() {
  if (auto theme = kwAppThemeOf(this)) label_->setTextColor(theme->common()->primaryLighterTextColor());
}

void KWCommentsEmptyView::layoutSubviews() {
  View::layoutSubviews();
  const Rect b = bounds();
  const Size image = icon_->image() ? icon_->image()->size() : Size{0, 0};
  const Size text = label_->sizeThatFits(Size{b.width(), 0});
  // In 320 by 400, an 80 high, 100 wide picture and a 200 by 16 text give a 200 by 106 container
  // at (60, 147), with the picture at x 50 and the text at y 90. A missing picture counts as 0 by
  // 0, but the gap of 10 stays.
  const double width = std::min(b.width(), std::max(image.width, text.width));
  const double height = image.height + 10 + text.height;
  container_->setFrame(Rect{(b.width() - width) / 2, (b.height() - height) / 2, width, height});
  icon_->setFrame(Rect{(width - image.width) / 2, 0, image.width, image.height});
  label_->setFrame(Rect{(width - std::min(width, text.width)) / 2, image.height + 10,
                        std::min(width, text.width), text.height});
}

}  // namespace tolvan
