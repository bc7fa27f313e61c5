/*
 * Builds the link dialog in two steps and holds the separate test for text that may be attached.
 * The constructor makes the title, field and clear button and lays them out in the content view it
 * also hands to the base. initWithTitle then runs setUp and wires the button, which needs the
 * finished shared_ptr. Nothing in the dialog calls kwForumAttachableLink, so an opener has to pass
 * the text it reads through that function before using it as a link.
 */
#include "forum/editor/KWForumLinkAlertController.h"

#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;
using platform::ui::View;

std::optional<std::string> kwForumAttachableLink(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const char* blanks = " \t\r\n\f\v";
  const auto first = text->find_first_not_of(blanks);
  // Empty or all-blank text ends here; npos as a start position would make substr throw.
  if (first == std::string::npos) return std::nullopt;
  // The length counts both ends: in "  ab " first is 2 and the last non-blank is 3, so 3 - 2 + 1 =
  // 2 characters are kept.
  const std::string trimmed = text->substr(first, text->find_last_not_of(blanks) - first + 1);
  auto url = platform::URL::parse(trimmed);
  if (!url || url->host().empty()) return std::nullopt;
  const std::string scheme = url->scheme();
  if (scheme != "http" && scheme != "https") return std::nullopt;
  // The trimmed text goes back, not a rebuilt URL, so the link keeps the spelling it was typed
  // with.
  return trimmed;
}

KWForumLinkAlertController::KWForumLinkAlertController(ConstructionKey key, std::shared_ptr<View> content,
                                                       const std::optional<std::string>& title)
    : KWAlertViewController(key, content) {
  // Theme colours are read once, here; nothing in this class reads them again if the theme changes
  // while the dialog exists.
  const auto& popover = *kwAppThemeOf(this)->popover();
  titleLabel_ = std::make_shared<platform::ui::Label>();
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  titleLabel_->setTextColor(popover.primaryTextColor());
  // Only a missing title falls back to the phrase; an empty string is set as it is.
  titleLabel_->setText(title ? *title : kwPhraseOf(this, "ky_add_link"));

  textField_ = std::make_shared<platform::ui::TextField>();
  textField_->layer()->setCornerRadius(3);
  textField_->layer()->setBorderWidth(KWTheme::pixel());
  textField_->layer()->setBorderColor(popover.separatorColor());
  textField_->setClipsToBounds(true);
  textField_->setBackgroundColor(platform::ui::Color::clear());
  textField_->setFont(KWTheme::fontOfSize(14));
  textField_->setTextColor(popover.primaryTextColor());
  textField_->setPlaceholder("http://");
  textField_->setPlaceholderColor(popover.primaryLighterTextColor());
  textField_->traits().autocorrectionType = platform::ui::TextAutocorrectionType::No;
  textField_->traits().autocapitalizationType = platform::ui::TextAutocapitalizationType::None;
  textField_->setKeyboardType(platform::ui::KeyboardType::URL);
  // A blank 10-point view keeps the text off the left border.
  textField_->setLeftView(std::make_shared<View>(platform::ui::Rect{0, 0, 10, 10}));
  textField_->setLeftViewMode(platform::ui::TextFieldViewMode::Always);
  textField_->setAccessibilityIdentifier(kFieldID);

  content->addSubview(textField_);
  content->addSubview(titleLabel_);
  const double width = contentWidth();
  // Only the width is fixed. The height follows from the unbroken chain of margins, title and
  // field below: a title 20 points high gives 30 + 20 + 30 + 40 + 30 = 150. Dropping the field's
  // bottom constraint would leave the content without a height.
  content->makeConstraints([&](ConstraintMaker& make) { make.width().equalTo(width); });
  titleLabel_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().trailing().equalTo(content);
    make.top().equalTo(anchors(content).top()).offset(kMargin);
  });
  textField_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().trailing().equalTo(content);
    make.top().equalTo(anchors(titleLabel_).bottom()).offset(kMargin);
    make.height().equalTo(kFieldHeight);
    make.bottom().equalTo(anchors(content).bottom()).offset(-kMargin);
  });

  clearButton_ = std::make_shared<KWLayoutableButton>();
  clearButton_->setFrame({0, 0, 30, 30});
  // The 18-point image is centred vertically in the 30-point button (6 + 18 + 6) and sits at its
  // left edge.
  clearButton_->setLayoutImageView([](KWLayoutableButton&) { return platform::ui::Rect{0, 6, 18, 18}; });
  clearButton_->setImage(kwAppThemeOf(this)->common()->imgDelete(), platform::ui::ControlStateNormal);
  textField_->setRightView(clearButton_);
  textField_->setRightViewMode(platform::ui::TextFieldViewMode::Always);
}

std::shared_ptr<KWForumLinkAlertController> KWForumLinkAlertController::initWithTitle(
    const std::optional<std::string>& title) {
  auto content = std::make_shared<View>();
  auto alert = std::make_shared<KWForumLinkAlertController>(constructionKey(), content, title);
  setUp(alert);
  // The alert owns the button and the button keeps this handler, so capturing the alert strongly
  // would form a cycle.
  auto weak = platform::weakSelf(alert.get());
  alert->clearButton_->addTarget(alert, platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto self = weak.lock()) self->onClearTapWithSender();
  });
  return alert;
}

void KWForumLinkAlertController::setText(const std::optional<std::string>& text) {
  textField_->setText(text.value_or(std::string()));
}

void KWForumLinkAlertController::onClearTapWithSender() {
  textField_->setText("");
}

}  // namespace tolvan
