#pragma once
// The common game share cell: under the bubble the games' source button
// naming the game (it calls the game back with the share) and rank button
// (shown when the user has ranks in a listed game; it switches the portal to
// the game); no edit menu. The image and formatted cards derive from it.

#include <memory>
#include <optional>

#include "chat/screens/KWGameShareServices.h"
#include "chat/screens/KWNonSystemMessageCell.h"
#include "platform/ui/Forward.h"
#include "protocol/body/KWMessageElement.h"

namespace tolvan {

class KWGameRankButton;
class KWGameSourceButton;

class KWNonSystemMessageCellGame : public KWNonSystemMessageCell {
 public:
  static platform::ui::Size sourceButtonMaxSize() { return {100, 22}; }
  // The base inset with room for the buttons below the bubble.
  static platform::ui::EdgeInsets cellInset() { return {5, 5, 5 + 3.5 + 22, 5}; }

  KWNonSystemMessageCellGame(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWNonSystemMessageCellGame"; }

  void setMessageElement(const KWMessageElementVM& element) override;
  const std::optional<KWGameShareGame>& gameObj() const { return gameObj_; }
  void setGameObj(std::optional<KWGameShareGame> game);
  std::vector<platform::ui::MenuItem> menuItems() override { return {}; }
  double bubbleOffset() const { return 0; }
  KWGameSourceButton& sourceButton() const { return *sourceButton_; }
  KWGameRankButton& rankButton() const { return *rankButton_; }
  const KWAppInfo& appMessage() const { return app_; }
  void layoutSubviews() override;

 protected:
  platform::ui::EdgeInsets insetsOfCell() const override { return cellInset(); }

 private:
  std::optional<KWGameShareGame> gameObj_;
  KWAppInfo app_;
  std::shared_ptr<KWGameSourceButton> sourceButton_;
  std::shared_ptr<KWGameRankButton> rankButton_;
};

}  // namespace tolvan
