#pragma once
// The dialog in which a link for a forum post is typed: the app-wide alert
// with a centred title ("Add a link" unless the opener names another) above a
// bordered one-line field with an "http://" prompt and a clear button. The
// opener adds the buttons, presents it and on OK reads `text`; the dialog
// itself takes any text, checking it is the opener's task.

#include <memory>
#include <optional>
#include <string>

#include "ui/views/KWAlertViewController.h"

namespace platform::ui {
class Label;
class TextField;
}  // namespace platform::ui

namespace tolvan {

class KWLayoutableButton;

class KWForumLinkAlertController : public KWAlertViewController {
 public:
  static constexpr double kGap = 30;
  static constexpr double kFieldHeight = 40;

  // The only way to make the dialog; no title: the phrase "ky_add_link".
  static std::shared_ptr<KWForumLinkAlertController> create(std::optional<std::string> title = std::nullopt);
  // Made by create only (the key is the base's).
  KWForumLinkAlertController(ConstructionKey key, std::shared_ptr<platform::ui::View> content,
                             const std::optional<std::string>& title);
  std::string className() const override { return "KWForumLinkAlertController"; }

  // The field's text; setting none empties it.
  std::string text() const;
  void setText(const std::optional<std::string>& text);
  // The clear button's action: empties the field.
  void onClearTapWithSender();

  const std::shared_ptr<platform::ui::TextField>& textView() const { return textView_; }
  const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<KWLayoutableButton>& clearButton() const { return clearButton_; }

 private:
  std::shared_ptr<platform::ui::TextField> textView_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<KWLayoutableButton> clearButton_;
};

}  // namespace tolvan
