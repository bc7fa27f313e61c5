#pragma once
// The row cell of the system chat: an avatar, the message text, an optional
// second line (a requester's own words) and a panel of buttons (accept and
// decline, a link) or grey answer labels. It measures itself for a width, so
// the rows size themselves with one shared sizing cell.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/screens/KWMessageBaseCell.h"
#include "platform/ui/Color.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWAvatarView;

// One button of a system row: a title, its colour, and what a tap does (none: a label).
struct KWButtonPanelConfig {
  std::string title;
  platform::ui::Color textColor;
  std::function<void()> onTap;
};

class KWSystemMessageCell : public KWMessageBaseCell {
 public:
  static platform::ui::Size avatarSize() { return {36, 36}; }
  static constexpr double kPanelHeight = 32;

  KWSystemMessageCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWSystemMessageCell"; }

  void setMessageTxt(const std::string& text);
  void setSecondaryMessageTxt(const std::string& text);
  void setButtonConfig(std::vector<KWButtonPanelConfig> configs);
  const std::vector<std::shared_ptr<platform::ui::Button>>& buttons() const { return buttons_; }
  KWAvatarView& avatarView() const { return *avatarView_; }
  platform::ui::Label& messageLabel() const { return *messageLabel_; }
  platform::ui::Label& secondaryLabel() const { return *secondaryLabel_; }
  // The row's height for a table width.
  double fittingHeight(double width) const;
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWAvatarView> avatarView_;
  std::shared_ptr<platform::ui::View> box_;
  std::shared_ptr<platform::ui::Label> messageLabel_;
  std::shared_ptr<platform::ui::Label> secondaryLabel_;
  std::vector<KWButtonPanelConfig> configs_;
  std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
};

}  // namespace tolvan
