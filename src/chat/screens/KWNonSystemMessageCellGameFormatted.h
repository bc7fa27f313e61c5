#pragma once
// The formatted card of a game share (text and link shares): a bold title,
// a divider, and below it the game's thumbnail beside the share's text, on
// the popover colours of the theme; 200 wide, its height from the text.

#include <memory>
#include <string>

#include "chat/screens/KWNonSystemMessageCellGame.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWNonSystemMessageCellGameFormatted : public KWNonSystemMessageCellGame {
 public:
  static platform::ui::EdgeInsets contentInsetForMessage(bool) { return {}; }
  // The text's height in the 10-point font within `width`, at least 50, plus 48.
  static double heightForMessage(const KWAppInfo& app, double width);
  // What the card's text shows: the text, else the message, else for a link the first URI.
  static std::string detailText(const KWAppInfo& app);

  KWNonSystemMessageCellGameFormatted(platform::ui::TableViewCellStyle style,
                                      const std::string& reuseIdentifier);
  std::string className() const override { return "KWNonSystemMessageCellGameFormatted"; }

  void setMessageElement(const KWMessageElementVM& element) override;
  platform::ui::Label& titleLabel() const { return *titleLabel_; }
  platform::ui::Label& detailLabel() const { return *detailLabel_; }
  platform::ui::ImageView& gameThumb() const { return *gameThumb_; }
  bool isDefaultThumbnail() const { return isDefaultThumbnail_; }
  void configureTheme() override;
  void layoutSubviews() override;

 protected:
  platform::ui::EdgeInsets contentInsets(bool outgoing) const override {
    return contentInsetForMessage(outgoing);
  }

 private:
  std::shared_ptr<platform::ui::View> card_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::View> titleDivider_;
  std::shared_ptr<platform::ui::View> detailView_;
  std::shared_ptr<platform::ui::ImageView> gameThumb_;
  std::shared_ptr<platform::ui::Label> detailLabel_;
  bool isDefaultThumbnail_ = true;
};

}  // namespace tolvan
