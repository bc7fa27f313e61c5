#pragma once
// The dialog in which a link for a forum thread or post is typed: the
// app-wide alert with a centred title ("Add a link" unless the opener names
// another, as the video-link entry does) above a bordered one-line field
// with an "http://" prompt (no autocorrection, no capitalisation) and a
// clear button. The opener adds OK and Cancel (the base's addOkButtonOnTap /
// addCancelButtonOnTap), presents it and reads `text` in OK's action; the
// dialog takes any text, and `kwForumAttachableLink` decides what may be
// attached. Both forums' editors use it.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextField.h"
#include "ui/views/KWAlertViewController.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWLayoutableButton;

// What may be attached as a thread's link: the text trimmed, and only an
// absolute http or https address; anything else (an empty text too) is none.
std::optional<std::string> kwForumAttachableLink(const std::optional<std::string>& text);

class KWForumLinkAlertController : public KWAlertViewController {
 public:
  static constexpr double kFieldHeight = 40;
  static constexpr double kMargin = 30;
  static constexpr const char* kFieldID = "KWForumLinkAlertController.field";

  // The only way to make the dialog; no title: the phrase "ky_add_link".
  static std::shared_ptr<KWForumLinkAlertController> initWithTitle(const std::optional<std::string>& title);
  // Made by initWithTitle only (the key is the base's).
  KWForumLinkAlertController(ConstructionKey key, std::shared_ptr<platform::ui::View> content,
                             const std::optional<std::string>& title);
  std::string className() const override { return "KWForumLinkAlertController"; }

  std::string text() const { return textField_->text(); }
  // None empties the field.
  void setText(const std::optional<std::string>& text);
  // The clear button's action: empties the field.
  void onClearTapWithSender();

  const std::shared_ptr<platform::ui::TextField>& textField() const { return textField_; }
  const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<KWLayoutableButton>& clearButton() const { return clearButton_; }

 private:
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::TextField> textField_;
  std::shared_ptr<KWLayoutableButton> clearButton_;
};

}  // namespace tolvan
