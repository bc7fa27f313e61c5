/*
 * Builds a prompt for one link address: a title over a text field, stacked in a content view whose
 * height follows from constraints. The constructor makes and places the views. After that,
 * create() runs the base set-up and wires the clear button, which needs a shared owner that does
 * not exist during construction. text() and setText() go straight to the field, so the class holds
 * no second copy of the address.
 */
#include "forumv2/editor/link/KWForumLinkAlertController.h"

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WeakSelf.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;
using platform::ui::View;

KWForumLinkAlertController::KWForumLinkAlertController(ConstructionKey key, std::shared_ptr<View> content,
                                                       const std::optional<std::string>& title)
    : KWAlertViewController(key, content) {
  // The theme and its popover part are dereferenced unchecked, so a current theme must exist
  // before the dialog is made.
  const auto& popover = *currentAppTheme()->popover();
  textView_ = std::make_shared<platform::ui::TextField>();
  textView_->layer()->setCornerRadius(3);
  textView_->layer()->setBorderColor(popover.separatorColor());
  textView_->layer()->setBorderWidth(KWTheme::pixel());
  textView_->setBackgroundColor(platform::ui::Color::clear());
  textView_->setTextColor(popover.primaryTextColor());
  textView_->setFont(KWTheme::fontOfSize(14));
  textView_->traits().autocorrectionType = platform::ui::TextAutocorrectionType::No;
  textView_->traits().autocapitalizationType = platform::ui::TextAutocapitalizationType::None;
  // An empty view 10 points wide, shown at all times, keeps the typed text off the border.
  textView_->setLeftView(std::make_shared<View>(platform::ui::Rect{0, 0, 10, 10}));
  textView_->setLeftViewMode(platform::ui::TextFieldViewMode::Always);
  textView_->setPlaceholder("http://");
  textView_->setPlaceholderColor(popover.primaryLighterTextColor());
  content->addSubview(textView_);

  titleLabel_ = std::make_shared<platform::ui::Label>();
  titleLabel_->setText(title ? *title : localizedPhraseForKey("ky_add_link"));
  titleLabel_->setTextColor(popover.primaryTextColor());
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  content->addSubview(titleLabel_);

  // Read once while building, so the content keeps this width.
  const double width = contentWidth();
  content->makeConstraints([&](ConstraintMaker& make) { make.width().equalTo(width); });
  // The constraints form an unbroken chain from the content's top to its bottom, which gives the
  // content its height: 30 + title + 30 + 40 + 30. A title 20 points high makes it 150.
  titleLabel_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(content).top()).offset(kGap);
    make.leading().trailing().equalTo(content);
  });
  textView_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().trailing().equalTo(content);
    make.height().equalTo(kFieldHeight);
    make.top().equalTo(anchors(titleLabel_).bottom()).offset(kGap);
    make.bottom().equalTo(anchors(content).bottom()).offset(-kGap);
  });

  clearButton_ = std::make_shared<KWLayoutableButton>();
  clearButton_->setFrame({0, 0, 30, 30});
  // The 18-point picture sits at the left of the 30-point button, leaving 12 points to its right
  // and 6 above and below.
  clearButton_->setLayoutImageView([](KWLayoutableButton&) { return platform::ui::Rect{0, 6, 18, 18}; });
  clearButton_->setImage(currentAppTheme()->common()->imgDelete(), platform::ui::ControlStateNormal);
  textView_->setRightView(clearButton_);
  textView_->setRightViewMode(platform::ui::TextFieldViewMode::Always);
}

std::shared_ptr<KWForumLinkAlertController> KWForumLinkAlertController::create(
    std::optional<std::string> title) {
  auto content = std::make_shared<View>();
  auto alert = std::make_shared<KWForumLinkAlertController>(constructionKey(), content, title);
  setUp(alert);
  // The button belongs to the dialog, so its action holds the dialog weakly; a strong reference
  // would form a cycle and keep both alive.
  auto weak = platform::ui::weakSelf(alert.get());
  alert->clearButton_->addTarget(alert, platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto self = weak.lock()) self->onClearTapWithSender();
  });
  return alert;
}

std::string KWForumLinkAlertController::text() const {
  return textView_->text();
}

void KWForumLinkAlertController::setText(const std::optional<std::string>& text) {
  textView_->setText(text.value_or(std::string()));
}

void KWForumLinkAlertController::onClearTapWithSender() {
  textView_->setText("");
}

}  // namespace tolvan
