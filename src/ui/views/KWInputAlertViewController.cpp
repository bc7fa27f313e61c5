/*
 * Builds an alert with a title, a text field and a counter of what may still be typed. The
 * constructor creates and constrains the parts, and alertViewWithTitle then adds what needs a
 * shared pointer to the finished alert: the setup, the delegate and the tap action. From there the
 * field asks shouldChangeCharacters about a typed edit, which enforces inputLimit_ and refreshes
 * the counter. A limit below 1 means no limit and a hidden counter.
 */
#include "ui/views/KWInputAlertViewController.h"

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Utf16.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;
using platform::ui::View;

namespace {

std::string counterText(const platform::ui::ViewController* alert, int64_t remaining) {
  // One and zero both take the singular phrase.
  const char* key = remaining > 1 ? "ky_multiple_chars_left" : "ky_single_char_left";
  return formatPhrase(kwPhraseOf(alert, key), {remaining});
}

}  // namespace

KWInputAlertViewController::KWInputAlertViewController(ConstructionKey key, std::shared_ptr<View> content,
                                                       int64_t inputLimit)
    : KWAlertViewController(key, content), inputLimit_(inputLimit) {
  const auto& popover = *kwAppThemeOf(this)->popover();
  titleLabel_ = std::make_shared<platform::ui::Label>();
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  titleLabel_->setTextColor(popover.primaryTextColor());
  // A wrapping label needs a width to work out its height; without it the alert could be sized for
  // a single line.
  titleLabel_->setPreferredMaxLayoutWidth(contentWidth());

  inputTextField_ = std::make_shared<platform::ui::TextField>();
  inputTextField_->layer()->setCornerRadius(3);
  inputTextField_->layer()->setBorderWidth(KWTheme::pixel());
  inputTextField_->layer()->setBorderColor(popover.separatorColor());
  inputTextField_->setClipsToBounds(true);
  inputTextField_->setFont(KWTheme::fontOfSize(14));
  inputTextField_->setReturnKeyType(platform::ui::ReturnKeyType::Done);
  inputTextField_->setTextColor(popover.primaryTextColor());
  // An empty 8 wide view serves as a left margin, so the text does not touch the border.
  inputTextField_->setLeftView(std::make_shared<View>(platform::ui::Rect{0, 0, 8, 1}));
  inputTextField_->setLeftViewMode(platform::ui::TextFieldViewMode::Always);

  remainingCharactersLabel_ = std::make_shared<platform::ui::Label>();
  // The field starts empty, so the whole limit remains.
  remainingCharactersLabel_->setText(counterText(this, inputLimit));
  remainingCharactersLabel_->setFont(KWTheme::fontOfSize(10));
  remainingCharactersLabel_->setTextAlignment(platform::ui::TextAlignment::Left);
  remainingCharactersLabel_->setTextColor(popover.primaryLighterTextColor());
  remainingCharactersLabel_->setHidden(inputLimit < 1);

  content->addSubview(titleLabel_);
  content->addSubview(inputTextField_);
  content->addSubview(remainingCharactersLabel_);
  const double width = contentWidth();
  content->makeConstraints([&](ConstraintMaker& make) { make.width().equalTo(width); });
  // The parts hang in one chain from the content's top to its bottom, which lets the content's
  // height follow from a title of any number of lines. The counter stays in the chain when hidden,
  // so the bottom margin is still anchored.
  titleLabel_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().trailing().equalTo(content);
    make.top().equalTo(anchors(content).top()).offset(kTitleTop);
  });
  inputTextField_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().trailing().equalTo(content);
    make.top().equalTo(anchors(titleLabel_).bottom()).offset(kFieldGap);
    make.height().equalTo(kFieldHeight);
  });
  remainingCharactersLabel_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().trailing().equalTo(inputTextField_);
    make.top().equalTo(anchors(inputTextField_).bottom()).offset(kCounterGap);
    make.bottom().equalTo(anchors(content).bottom()).offset(-kBottom);
  });
}

std::shared_ptr<KWInputAlertViewController> KWInputAlertViewController::alertViewWithTitle(
    std::string_view title, int64_t inputLimit) {
  auto content = std::make_shared<View>();
  auto alert = std::make_shared<KWInputAlertViewController>(constructionKey(), content, inputLimit);
  alert->titleLabel_->setText(std::string(title));
  setUp(alert);
  alert->inputTextField_->setDelegate(std::static_pointer_cast<platform::ui::TextFieldDelegate>(alert));
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // The recognizer belongs to the content; a strong pointer here would let the alert's own content
  // keep the alert alive.
  std::weak_ptr<KWInputAlertViewController> weak = alert;
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapInView();
  });
  content->addGestureRecognizer(tap);
  return alert;
}

std::string KWInputAlertViewController::inputText() const {
  return inputTextField_->text();
}

void KWInputAlertViewController::didTapInView() {
  inputTextField_->endEditing(true);
}

bool KWInputAlertViewController::shouldChangeCharacters(platform::ui::TextField& field,
                                                        platform::ui::TextRange range,
                                                        const std::string& replacement) {
  if (inputLimit_ < 1) return true;
  // The range counts UTF-16 units, so the edit is tried on a UTF-16 copy; on UTF-8 bytes it would
  // cut at the wrong place after a non-ASCII letter.
  auto text16 = platform::ui::utf8ToUtf16(field.text());
  // A range that starts beyond the text would make replace throw.
  const auto r = range.clampedTo(static_cast<uint32_t>(text16.size()));
  text16.replace(r.location, r.length, platform::ui::utf8ToUtf16(replacement));
  // The limit counts UTF-8 bytes of the text as it would be after the edit. With limit 10 and
  // "héllo" (6 bytes), replacing é by a gives 5 used and 5 left.
  const auto used = static_cast<int64_t>(platform::ui::utf16ToUtf8(text16).size());
  // Refusing leaves both the text and the counter as they were.
  if (used > inputLimit_) return false;
  remainingCharactersLabel_->setText(counterText(this, inputLimit_ - used));
  return true;
}

// Ends editing in the same way as a tap on the content does.
bool KWInputAlertViewController::textFieldShouldReturn(platform::ui::TextField& field) {
  field.endEditing(true);
  return true;
}

}  // namespace tolvan
