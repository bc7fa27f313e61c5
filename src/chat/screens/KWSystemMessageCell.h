#pragma once
// The cells of the system chat. KWSystemMessageCell draws an event or a
// publisher notification: a bordered bubble holding an avatar, the text and,
// when the row has buttons, a 44-point button panel closing the bubble.
// KWSystemMessageCellButtonPanel draws a buddy request: the same bubble with
// a second, smaller line (the requester's own words) and a panel that is
// always there. Both size themselves for a width (fittingHeight), so the rows
// measure on one shared sizing cell.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/screens/KWButtonPanel.h"
#include "chat/screens/KWMessageBaseCell.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWAvatarView;

class KWSystemMessageCell : public KWMessageBaseCell {
 public:
  static platform::ui::EdgeInsets cellInset() { return {10, 10, 10, 10}; }
  static platform::ui::Font messageLabelFont();
  static platform::ui::Size avatarSize() { return {36, 36}; }
  static constexpr double kPanelHeight = 44;
  static constexpr const char* kPlaceholderText = "Default Message!";

  KWSystemMessageCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWSystemMessageCell"; }

  const std::string& messageTxt() const { return messageTxt_; }
  void setMessageTxt(const std::string& text);
  // No URL shows the system chat's picture.
  void setAvatarURL(const std::optional<platform::URL>& url);
  // Buttons put the panel into the bubble; none take it out.
  void setButtonConfig(std::vector<KWButtonPanelConfig> configs);

  platform::ui::View& bubbleView() const { return *bubbleView_; }
  KWAvatarView& avatarView() const { return *avatarView_; }
  platform::ui::Label& messageLabel() const { return *messageLabel_; }
  const std::shared_ptr<KWButtonPanel>& panel() const { return panel_; }
  bool hasPanel() const;

  // The cell's height for a table width, as the layout places the views.
  double fittingHeight(double width);
  void configureTheme() override;
  void layoutSubviews() override;

 protected:
  // Places the bubble's views for a content width; answers the bubble's height.
  virtual double layoutBubble(double bubbleWidth);
  void replacePanel(std::shared_ptr<KWButtonPanel> panel);
  // The label's height for a width; an empty label takes no room.
  static double textHeight(const platform::ui::Label& label, double width);

 private:
  std::shared_ptr<platform::ui::View> bubbleView_;
  std::shared_ptr<KWAvatarView> avatarView_;
  std::shared_ptr<platform::ui::Label> messageLabel_;
  std::shared_ptr<KWButtonPanel> panel_;
  std::string messageTxt_;
};

class KWSystemMessageCellButtonPanel : public KWSystemMessageCell {
 public:
  static platform::ui::Font secondaryMessageLabelFont();
  static constexpr double panelHeight() { return 44; }

  KWSystemMessageCellButtonPanel(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWSystemMessageCellButtonPanel"; }

  const std::string& secondaryMessageTxt() const { return secondaryMessageTxt_; }
  void setSecondaryMessageTxt(const std::string& text);
  platform::ui::Label& secondaryMessageLabel() const { return *secondaryMessageLabel_; }
  void configureTheme() override;

 protected:
  double layoutBubble(double bubbleWidth) override;

 private:
  std::shared_ptr<platform::ui::Label> secondaryMessageLabel_;
  std::string secondaryMessageTxt_;
};

}  // namespace tolvan
