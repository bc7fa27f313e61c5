#pragma once
// The app-wide alert with one bordered field for a link (no autocorrection,
// no capitalisation, a clear button) and an optional title. The caller adds
// OK and Cancel (the base's addOkButtonOnTap / addCancelButtonOnTap) and
// reads `text` in OK's action.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextField.h"
#include "ui/views/KWAlertViewController.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

// What may be attached as a thread's link: the text trimmed, and only an
// absolute http or https address; anything else (an empty text too) is none.
std::optional<std::string> kwForumAttachableLink(const std::optional<std::string>& text);

class KWForumLinkAlertController : public KWAlertViewController {
 public:
  static constexpr double kFieldHeight = 40;
  static constexpr double kMargin = 30;

  static std::shared_ptr<KWForumLinkAlertController> initWithTitle(const std::optional<std::string>& title);
  KWForumLinkAlertController(ConstructionKey key, std::shared_ptr<platform::ui::View> content,
                             const std::optional<std::string>& title);
  std::string className() const override { return "KWForumLinkAlertController"; }

  std::string text() const { return textField_->text(); }
  const std::shared_ptr<platform::ui::TextField>& textField() const { return textField_; }

 private:
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::TextField> textField_;
};

}  // namespace tolvan
