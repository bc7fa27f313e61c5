#pragma once
// The feedback form: the user's name, a short explanation, an optional
// e-mail address for the answer and the free text. Send is enabled as soon
// as the text is not empty; an address that is not blank must look like one.
// The form scrolls above the keyboard and keeps the caret in sight while
// the text grows.
// The texts go to the feedback endpoint as plain form fields; after a
// success the page closes a second later, after a failure the texts stay.

#include <memory>
#include <string>

#include "hub/KWScreenContext.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWBorderedTextField;
class KWBorderedTextView;
class KWClientStream;
class KWKeyboardResize;

class KWFeedbackViewController : public KWViewController,
                                 public platform::ui::TextFieldDelegate,
                                 public platform::ui::TextViewDelegate {
 public:
  explicit KWFeedbackViewController(KWScreenContext context);
  ~KWFeedbackViewController() override;
  std::string className() const override { return "KWFeedbackViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "settings_feedback"; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

  void updateRightButton();
  void hideKeyboard();
  bool shouldSendFeedback();
  void didTapSend();
  bool textFieldShouldReturn(platform::ui::TextField& field) override;
  void textViewDidChange(platform::ui::TextView& view) override;
  // Scrolls the form, and the text view itself, so the caret at the end of
  // the selection shows (with 10 points to spare).
  void keepCaretInSight();

  KWBorderedTextField& emailTextField() const { return *emailTextField_; }
  KWBorderedTextView& feedbackTextView() const { return *feedbackTextView_; }
  platform::ui::Label& nameLabel() const { return *nameLabel_; }
  platform::ui::ScrollView& scrollView() const { return *scrollView_; }
  const std::shared_ptr<platform::ui::BarButtonItem>& sendButton() const { return sendButton_; }

 private:
  KWScreenContext context_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::Label> nameLabel_;
  std::shared_ptr<platform::ui::Label> descriptionLabel_;
  std::shared_ptr<KWBorderedTextField> emailTextField_;
  std::shared_ptr<KWBorderedTextView> feedbackTextView_;
  std::shared_ptr<platform::ui::BarButtonItem> sendButton_;
  std::shared_ptr<KWKeyboardResize> keyboard_;
};

}  // namespace tolvan
