/*
 * Declares a button that holds two independent values: the game it displays and the app message it
 * sends on a tap. Instances should come from create, since the constructor alone neither registers
 * for themes nor connects the tap.
 */
#pragma once
// The small button under a game share in chat that names the game the share
// comes from; tapping it hands the share back to the game app.

#include <memory>
#include <optional>

#include "games/KWGameObject.h"
#include "games/screens/KWGameButtonServices.h"
#include "platform/ui/Button.h"
#include "protocol/body/KWMessageElement.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWGameIconView;

class KWGameSourceButton : public platform::ui::Button, public KWThemeable {
 public:
  static constexpr const char* kAccessibilityID = "message.game.source";
  // Limits the name in both sizeThatFits and layoutSubviews; a longer name does not widen the
  // button further.
  static constexpr double kMaxLabelWidth = 100;
  static platform::ui::Size maxSize() { return {100, 22}; }

  static std::shared_ptr<KWGameSourceButton> create(KWGameButtonServices services);
  explicit KWGameSourceButton(KWGameButtonServices services);
  std::string className() const override { return "KWGameSourceButton"; }

  void setGameObj(std::optional<KWGameObject> game);
  const std::optional<KWGameObject>& gameObj() const { return gameObj_; }
  // Changes only what the next tap sends; nothing is redrawn.
  void setAppMessage(KWAppInfo message) { appMessage_ = std::move(message); }
  const KWAppInfo& appMessage() const { return appMessage_; }
  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;
  void configureTheme() override;
  void didTapGame();

  KWGameIconView& icon() const { return *icon_; }
  platform::ui::Label& nameLabel() const { return *nameLabel_; }

 private:
  // Its redirectWithAppMessage may be empty, in which case a tap does nothing.
  KWGameButtonServices services_;
  // Empty until setGameObj is given a game, and again after it is given nullopt.
  std::optional<KWGameObject> gameObj_;
  KWAppInfo appMessage_;
  std::shared_ptr<KWGameIconView> icon_;
  std::shared_ptr<platform::ui::Label> nameLabel_;
};

}  // namespace tolvan
