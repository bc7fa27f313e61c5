#pragma once
// The small button under a game share in chat that shows only when the user
// has ranks in that game (and the game is in the game list); tapping it
// switches the portal to the game. It checks again whenever the game
// manager stores a rank list of its game.

#include <cstdint>
#include <memory>
#include <optional>

#include "games/KWGameObject.h"
#include "games/screens/KWGameButtonServices.h"
#include "hub/KWNotifyEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWNotify;

class KWGameRankButton : public platform::ui::Button, public KWNotifyListener, public KWThemeable {
 public:
  static constexpr const char* kAccessibilityID = "message.game.rank";
  static constexpr double kHeight = 22;
  static constexpr double kMaxLabelWidth = 50;

  static std::shared_ptr<KWGameRankButton> create(KWGameButtonServices services);
  explicit KWGameRankButton(KWGameButtonServices services);
  std::string className() const override { return "KWGameRankButton"; }

  void setGameObj(std::optional<KWGameObject> game);
  const std::optional<KWGameObject>& gameObj() const { return gameObj_; }
  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;
  void configureTheme() override;
  // Rank changes come from the bus of the hub whose window shows the button.
  void didMoveToWindow() override;
  void notifyDidUpdateUserRankForGameID(uint32_t gameID) override;
  void didTapRank();

  platform::ui::ImageView& rankIcon() const { return *rankIcon_; }
  platform::ui::Label& rankLabel() const { return *rankLabel_; }

 private:
  void checkVisibility();

  KWGameButtonServices services_;
  std::weak_ptr<KWNotify> bus_;
  std::optional<KWGameObject> gameObj_;
  std::shared_ptr<platform::ui::ImageView> rankIcon_;
  std::shared_ptr<platform::ui::Label> rankLabel_;
};

}  // namespace tolvan
