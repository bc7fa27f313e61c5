#pragma once
// The picture card of a game share: the shared picture fills the bubble
// (a spinner while it loads, the broken-picture image when it fails; only an
// http(s) picture is fetched), an outgoing bubble tinted with the theme's
// game-share colour.

#include <memory>
#include <string>

#include "chat/screens/KWNonSystemMessageCellGame.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWNonSystemMessageCellGameImage : public KWNonSystemMessageCellGame {
 public:
  static platform::ui::EdgeInsets contentInsetForMessage(bool outgoing);
  static std::shared_ptr<platform::ui::Image> errorImage();

  KWNonSystemMessageCellGameImage(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWNonSystemMessageCellGameImage"; }

  void setMessageElement(const KWMessageElementVM& element) override;
  platform::ui::ImageView& imageContent() const { return *imageContent_; }
  bool isLoadingShown() const;
  void setSelected(bool selected, bool animated = false) override;
  void configureTheme() override;
  void layoutSubviews() override;

 protected:
  platform::ui::EdgeInsets contentInsets(bool outgoing) const override {
    return contentInsetForMessage(outgoing);
  }

 private:
  void tintOutgoingBubble();
  std::shared_ptr<platform::ui::ImageView> imageContent_;
  std::shared_ptr<platform::ui::ActivityIndicatorView> hud_;
};

}  // namespace tolvan
