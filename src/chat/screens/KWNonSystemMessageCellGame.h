#pragma once
// The common game share cell: under the bubble a source button naming the
// game (it opens the shared game) and a rank button (it switches the portal
// to the game); no edit menu. The image and formatted cards derive from it.

#include <memory>
#include <optional>

#include "chat/KWMessageElement.h"
#include "chat/screens/KWGameShareServices.h"
#include "chat/screens/KWNonSystemMessageCell.h"

namespace platform::ui {
class Button;
}

namespace tolvan {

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
  platform::ui::Button& sourceButton() const { return *sourceButton_; }
  platform::ui::Button& rankButton() const { return *rankButton_; }
  const KWAppInfo& appMessage() const { return app_; }
  void layoutSubviews() override;

 protected:
  platform::ui::EdgeInsets insetsOfCell() const override { return cellInset(); }

 private:
  std::optional<KWGameShareGame> gameObj_;
  KWAppInfo app_;
  std::shared_ptr<platform::ui::Button> sourceButton_;
  std::shared_ptr<platform::ui::Button> rankButton_;
  bool wired_ = false;
};

}  // namespace tolvan
