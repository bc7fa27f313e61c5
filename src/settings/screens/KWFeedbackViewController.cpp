/*
 * Builds a scrolling feedback form in code, lays it out by hand and sends its two texts through
 * the hub's user manager. viewDidLoad creates the views and makes the screen the delegate of both
 * inputs; the layout, theme and caret code then work on those same members. An edit of the
 * feedback text sets the send button again, and a tap on that button hides the keyboard, checks
 * the address, starts the request and reports the result in a HUD. The callbacks hold the screen
 * weakly, so they do nothing once it is gone.
 */
#include "settings/screens/KWFeedbackViewController.h"

#include <chrono>

#include "hub/KWClientStream.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "rx/Signal.h"
#include "settings/screens/KWSettingsTaps.h"
#include "store/KWCurrentUser.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBarButtonItem.h"
#include "ui/views/KWBorderedTextField.h"
#include "ui/views/KWBorderedTextView.h"
#include "ui/views/KWKeyboardShift.h"
#include "ui/views/ViewHud.h"
#include "util/KWLog.h"
#include "util/StringUtilities.h"

namespace tolvan {

using platform::ui::Rect;

namespace {
// Spaces and tabs around the address do not count; line breaks do.
std::string trimSpacesAndTabs(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // Empty or blank-only text has no such character, and substr would throw if it were given npos
  // as its start.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}
}  // namespace

KWFeedbackViewController::KWFeedbackViewController(KWScreenContext context) : context_(std::move(context)) {}

KWFeedbackViewController::~KWFeedbackViewController() {
  KWLog::KWLogInfoSelf(KWLogSource::instance("KWFeedbackViewController", this), "dealloc", KWLogLevelInfo,
                       "dealloc");
}

void KWFeedbackViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_title_feedback");
  scrollView_ = std::make_shared<platform::ui::ScrollView>();
  view()->addSubview(scrollView_);
  // The hub may already be gone. The form is still built then, with an empty name in the label.
  auto hub = context_.lockHub();
  auto user = hub ? kw_currentUserVM(*hub) : nullptr;
  nameLabel_ = std::make_shared<platform::ui::Label>();
  nameLabel_->setFont(KWTheme::mediumFontOfSize(15));
  auto language = kwLanguageOf(context_);
  const std::string name = user ? user->displayName() : std::string();
  nameLabel_->setText(language ? language->localizedFormat("ky_label_feedback_name", {name}) : name);
  scrollView_->addSubview(nameLabel_);
  descriptionLabel_ = std::make_shared<platform::ui::Label>();
  descriptionLabel_->setFont(KWTheme::fontOfSize(13));
  // Zero lifts the line limit, so the explanation wraps and the layout can ask for its full
  // height.
  descriptionLabel_->setNumberOfLines(0);
  descriptionLabel_->setText(kwPhraseOf(context_, "ky_label_feedback_desc"));
  scrollView_->addSubview(descriptionLabel_);
  // The inputs start with an empty frame; viewWillLayoutSubviews gives them their real one.
  emailTextField_ = KWBorderedTextField::create(Rect{});
  emailTextField_->setPlaceholder(kwPhraseOf(context_, "ky_placeholder_feedback_email"));
  emailTextField_->setKeyboardType(platform::ui::KeyboardType::EmailAddress);
  emailTextField_->setReturnKeyType(platform::ui::ReturnKeyType::Next);
  // The tags 0 here and 1 on the text view form the chain that textFieldShouldReturn follows. Both
  // inputs must stay in the same parent for that to work.
  emailTextField_->setTag(0);
  emailTextField_->setFont(KWTheme::fontOfSize(13));
  auto self = platform::sharedSelf(this);
  emailTextField_->setDelegate(self);
  scrollView_->addSubview(emailTextField_);
  feedbackTextView_ = KWBorderedTextView::create(Rect{}, kwPhraseOf(context_, "ky_placeholder_feedback"));
  feedbackTextView_->setTag(1);
  feedbackTextView_->setFont(KWTheme::fontOfSize(13));
  feedbackTextView_->setTextContainerInset({10, 10, 10, 10});
  feedbackTextView_->setKwDelegate(self);
  scrollView_->addSubview(feedbackTextView_);

  // The screen holds the button and, through the scroll view, the gesture recognizer. A strong
  // reference in their closures would be a cycle that keeps the screen alive.
  auto weak = platform::weakSelf(this);
  sendButton_ = KWBarButtonItem::barButtonItemTitle(
      kwPhraseOf(context_, "ky_bt_send"), weak,
      [weak](platform::ui::Control&) {
        if (auto me = weak.lock()) me->didTapSend();
      },
      0);
  navigationItem().setRightBarButtonItem(sendButton_);
  // Gives the button its first state, as no text change has come in yet. The text view must exist
  // by now because its text is read.
  updateRightButton();
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto me = weak.lock()) me->hideKeyboard();
  });
  scrollView_->addGestureRecognizer(tap);
  // The form's bottom inset follows the keyboard (restored when it goes).
  keyboard_ = KWKeyboardResize::make(scrollView_);
  configureTheme();
}

void KWFeedbackViewController::configureTheme() {
  KWViewController::configureTheme();
  // A call that comes before viewDidLoad has built the labels ends here. The call at the end of
  // viewDidLoad then sets the colours.
  if (!nameLabel_) return;
  const auto& common = *kwThemesOf(context_)->app()->common();
  view()->setBackgroundColor(common.bgColor());
  nameLabel_->setTextColor(common.primaryTextColor());
  descriptionLabel_->setTextColor(common.primaryLighterTextColor());
}

void KWFeedbackViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  // Leaves 10 points on each side: a view 320 wide gives rows of 300.
  const double w = b.size.width - 20;
  scrollView_->setFrame(b);
  // The height of 1e6 is in effect no limit, so only the width decides how the text wraps.
  const auto name = nameLabel_->sizeThatFits({w, 1e6});
  nameLabel_->setFrame(Rect{10, 12, w, name.height});
  const auto desc = descriptionLabel_->sizeThatFits({w, 1e6});
  // With a name 18 high and a description 32 high, the description starts at 41 and ends at 73.
  // The e-mail field then runs from 86 to 130, and the text view from 150 to 359, which is also
  // the content height.
  descriptionLabel_->setFrame(Rect{10, 12 + name.height + 11, w, desc.height});
  const double emailTop = descriptionLabel_->frame().maxY() + 13;
  emailTextField_->setFrame(Rect{10, emailTop, w, 44});
  feedbackTextView_->setFrame(Rect{10, emailTop + 44 + 20, w, 209});
  scrollView_->setContentSize({b.size.width, feedbackTextView_->frame().maxY()});
}

// Only the feedback text decides. The address is checked after the tap, in shouldSendFeedback.
void KWFeedbackViewController::updateRightButton() {
  // White space counts as text.
  if (sendButton_) sendButton_->setEnabled(!feedbackTextView_->text().empty());
}

void KWFeedbackViewController::hideKeyboard() {
  emailTextField_->resignFirstResponder();
  feedbackTextView_->resignFirstResponder();
}

bool KWFeedbackViewController::textFieldShouldReturn(platform::ui::TextField& field) {
  // On to the input tagged one higher in the same parent, else the keyboard goes.
  if (auto* parent = field.superview()) {
    // From the address field with tag 0 this finds the text view with tag 1 and hands the focus
    // over.
    for (const auto& sibling : parent->subviews()) {
      if (sibling->tag() == field.tag() + 1 && sibling.get() != &field) {
        sibling->becomeFirstResponder();
        return false;
      }
    }
  }
  field.resignFirstResponder();
  return false;
}

void KWFeedbackViewController::textViewDidChange(platform::ui::TextView&) {
  updateRightButton();
  keepCaretInSight();
}

void KWFeedbackViewController::keepCaretInSight() {
  auto& text = *feedbackTextView_;
  // While another view has the focus, the form is not moved.
  if (!text.isFirstResponder()) return;
  auto caret = text.caretRectForPosition(text.selectedRange().end());
  caret.size.height += 10;
  // The caret is measured in the text view but compared in the form, so it is converted first.
  // With a form 568 high and a bottom inset of 253, a caret that ends below 315 makes the form
  // scroll.
  const auto inForm = text.convertRect(caret, scrollView_.get());
  if (inForm.maxY() > scrollView_->frame().height() - scrollView_->contentInset().bottom)
    scrollView_->scrollRectToVisible(inForm, true);
  // The form and the text view scroll separately. This one covers text that has outgrown the
  // view's fixed height and uses the caret in the view's own coordinates.
  if (!text.bounds().contains(caret)) text.scrollRectToVisible(caret, true);
}

bool KWFeedbackViewController::shouldSendFeedback() {
  // The trimmed copy serves the check alone; didTapSend reads the field again.
  const std::string email = trimSpacesAndTabs(emailTextField_->text());
  if (email.empty() || isValidEmail(email)) return true;
  presentViewController(
      KWAlertViewController::alertWithErrorMessage(kwPhraseOf(context_, "ky_email_invalid_warning")), true);
  return false;
}

void KWFeedbackViewController::didTapSend() {
  hideKeyboard();
  if (!shouldSendFeedback()) return;
  auto hub = context_.lockHub();
  // Checked before the loading HUD appears, since without a request no callback would come to hide
  // it.
  if (!hub || !hub->manager<KWUserManager>()) return;
  hudShowLoadingInView(*this);
  // The subscription is detached from the screen and may end after it, so each callback locks this
  // reference first.
  auto weak = platform::weakSelf(this);
  // Both texts as typed: the service sends them as form fields.
  hub->manager<KWUserManager>()
      ->sendFeedback(emailTextField_->text(), feedbackTextView_->text())
      .subscribe([](const std::string&) {},
                 [weak](const platform::Error&) {
                   auto me = weak.lock();
                   if (!me) return;
                   // The loading HUD has to go before the result is shown in the same place.
                   hudHideInView(*me);
                   hudShowErrorInView(*me, kwPhraseOf(me->context_, "ky_hud_feedback_fail"));
                 },
                 [weak] {
                   auto me = weak.lock();
                   if (!me) return;
                   hudHideInView(*me);
                   hudShowSuccessInView(*me, kwPhraseOf(me->context_, "ky_hud_feedback_success"));
                   // Logged on success alone; a refused address or a failed request leaves no
                   // entry.
                   kw_logSettingsTap(me->context_.hub(), "feedback");
                   // The user can leave during this second, so the page is locked anew when the
                   // time is up.
                   platform::dispatchMainAfter(std::chrono::seconds(1), [weak] {
                     auto page = weak.lock();
                     if (!page) return;
                     hudHideInView(*page);
                     if (auto* nav = page->navigationController()) nav->popViewController(true);
                   });
                 })
      .detach();
}

}  // namespace tolvan
