/*
 * Wraps one text box in a screen with a reading and an editing mode. viewDidLoad builds the box
 * from settings made earlier; setters called later change only the fields here. Both bar buttons,
 * a tap on the text and the first load switch modes through setIsEditable. text_ holds the last
 * accepted value and the box holds the draft, which didTapSaveButton checks and moves over.
 */
#include "ui/screens/KWEditableTextViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "util/ui/ComposedCharacters.h"

namespace tolvan {

double KWEditableTextViewController::textViewHeight() {
  return platform::ui::Screen::main().bounds().height() > 480 ? 104 : 60;
}

void KWEditableTextViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  // Zero stands for no limit given; the default must be in place before the options and the length
  // test read it.
  if (charLimit_ == 0) charLimit_ = 200;
  KWEditableTextViewOptions options{charLimit_, multilineEnabled_, shouldTrimWhitespace_, allowEmptyInput_};
  editableTextView_ = KWEditableTextView::create({}, options);
  editableTextView_->setDelegate(platform::sharedSelf(this));
  view()->addSubview(editableTextView_);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  auto weak = platform::weakSelf(this);
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapTextView();
  });
  editableTextView_->addGestureRecognizer(tap);
  bool editMode = startInEditMode_;
  // size() counts bytes, like the limit. A read-only value keeps its full length; an editable one
  // is cut in text_ itself, which a later save compares with.
  if (allowEdit_ && text_.size() > charLimit_) {
    text_ = substringToByteLength(text_, charLimit_, StringEncoding::UTF8);
    editMode = true;
  }
  editableTextView_->setText(text_);
  setIsEditable(editMode);
}

void KWEditableTextViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  if (editableTextView_)
    editableTextView_->setFrame({10, 10, view()->bounds().width() - 20, textViewHeight()});
}

// Needs the box, so call it after viewDidLoad has made it. With allowEdit_ off the bar button goes
// away and the keyboard focus is left alone.
void KWEditableTextViewController::setIsEditable(bool editable) {
  isEditable_ = editable;
  editableTextView_->setIsEditable(editable);
  if (!allowEdit_) {
    navigationItem().setRightBarButtonItem(nullptr);
    return;
  }
  // The button is held by this screen's own navigation item, so a strong reference in its handler
  // would keep the screen alive.
  auto weak = platform::weakSelf(this);
  auto self = [weak] { return weak.lock(); };
  if (editable) {
    editableTextView_->becomeFirstResponder();
    auto title = editModeActionTitle_.value_or(kwPhraseOf(this, "ky_label_save"));
    navigationItem().setRightBarButtonItem(std::make_shared<platform::ui::BarButtonItem>(
        title, platform::ui::BarButtonItemStyle::Plain, [self](platform::ui::BarButtonItem&) {
          if (auto s = self()) s->didTapSaveButton();
        }));
  } else {
    editableTextView_->resignFirstResponder();
    navigationItem().setRightBarButtonItem(std::make_shared<platform::ui::BarButtonItem>(
        kwPhraseOf(this, "ky_label_edit"), platform::ui::BarButtonItemStyle::Plain,
        [self](platform::ui::BarButtonItem&) {
          if (auto s = self()) s->didTapEditButton();
        }));
  }
}

void KWEditableTextViewController::didTapTextView() {
  if (allowEdit_ && !isEditable_) setIsEditable(true);
}

void KWEditableTextViewController::enableSaveButton() {
  auto item = navigationItem().rightBarButtonItem();
  if (!item) return;
  item->setEnabled(allowEmptyInput_ || !editableTextView_->trimmedText().empty());
}

// Focus leaves the box while the alert is up and returns with its OK button, if the box still
// exists.
void KWEditableTextViewController::showError(const std::string& message) {
  editableTextView_->resignFirstResponder();
  auto alert = platform::ui::AlertController::make(std::nullopt, message);
  std::weak_ptr<KWEditableTextView> box = editableTextView_;
  alert->addAction(platform::ui::AlertAction::make(kwPhraseOf(this, "ky_label_ok"),
                                                   platform::ui::AlertActionStyle::Default,
                                                   [box](platform::ui::AlertAction&) {
                                                     if (auto b = box.lock()) b->becomeFirstResponder();
                                                   }));
  presentViewController(alert, true);
}

// A refused draft stays in the box, already trimmed, and the screen stays in edit mode. Empty
// input that is not allowed is turned away before the caller's check runs.
void KWEditableTextViewController::didTapSaveButton() {
  const std::string value = editableTextView_->trimmedText();
  editableTextView_->setText(value);
  if (!allowEmptyInput_ && value.empty()) {
    showError(kwPhraseOf(this, "ky_edit_error_empty_input"));
    return;
  }
  if (verifyEditedTextBlock_ && !verifyEditedTextBlock_(value)) {
    showError(failVerificationAlertText_.value_or(kwPhraseOf(this, "ky_invalid_input")));
    return;
  }
  setIsEditable(false);
  // Editing is already closed here, so saving an unchanged value still ends edit mode.
  if (!invalidateCurrentInput_ && value == text_) return;
  invalidateCurrentInput_ = false;
  text_ = value;
  // The local copy keeps the function alive if it replaces editedCallback_ while running; text()
  // already gives the new value.
  if (auto callback = editedCallback_) callback(text_);
}

}  // namespace tolvan
