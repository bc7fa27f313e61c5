#pragma once
// The row of one game in a table of games (the Me tab's list and the
// portal's choose-game popover, in the popover's colours there): the game's
// icon and name, the current-game line for the game whose portal is open,
// an install button for a game app that is not installed, an unread badge,
// and otherwise the switch arrow. 54 points high whatever the width. The
// icon is downloaded; one that arrives after the row shows another game is
// dropped.

#include <cstdint>
#include <memory>

#include "games/KWGameObject.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWMeGameElement;
class KWMeGameElementCell;

class KWMeGameElementDelegate {
 public:
  virtual ~KWMeGameElementDelegate() = default;
  virtual void meGameElementDidTapInstall(KWMeGameElement&) {}
};

class KWMeGameElementCellDelegate {
 public:
  virtual ~KWMeGameElementCellDelegate() = default;
  virtual void meGameElementCellDidTapInstall(KWMeGameElementCell&) {}
};

class KWMeGameElementCell : public RZElementCell {
 public:
  static constexpr const char* kInstallButtonID = "me.game.install";

  KWMeGameElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWMeGameElementCell"; }

  void updateGame(const KWGameObject& game, bool selected, uint64_t unreadCount);
  void setInPopOver(bool inPopOver);
  void setDelegate(std::weak_ptr<KWMeGameElementCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void configureTheme() override;
  void layoutSubviews() override;

  const KWGameObject& game() const { return game_; }
  bool showInstall() const { return showInstall_; }
  platform::ui::ImageView& iconView() const { return *iconView_; }
  platform::ui::Label& lblName() const { return *lblName_; }
  platform::ui::Label& lblCurrentGame() const { return *lblCurrentGame_; }
  platform::ui::Button& installBtn() const { return *installBtn_; }
  platform::ui::ImageView& imgSwitch() const { return *imgSwitch_; }
  platform::ui::View& notifView() const { return *notifView_; }
  platform::ui::Label& notifLbl() const { return *notifLbl_; }
  platform::ui::View& detailContainer() const { return *detailContainer_; }

 private:
  KWGameObject game_;
  uint64_t unreadCount_ = 0;
  bool gameSelected_ = false;
  bool showInstall_ = false;
  bool inPopOver_ = false;
  std::shared_ptr<platform::ui::ImageView> iconView_;
  std::shared_ptr<platform::ui::View> detailContainer_;
  std::shared_ptr<platform::ui::Label> lblName_;
  std::shared_ptr<platform::ui::Label> lblCurrentGame_;
  std::shared_ptr<platform::ui::Button> installBtn_;
  std::shared_ptr<platform::ui::ImageView> imgSwitch_;
  std::shared_ptr<platform::ui::View> notifView_;
  std::shared_ptr<platform::ui::Label> notifLbl_;
  std::weak_ptr<KWMeGameElementCellDelegate> delegate_;
  platform::Subscription installTap_;
};

class KWMeGameElement : public RZElement, public RZElementDynamicHeight, public KWMeGameElementCellDelegate {
 public:
  static constexpr double kHeight = 54;

  KWMeGameElement(KWGameObject game, std::weak_ptr<KWMeGameElementDelegate> delegate, bool selected,
                  uint64_t unreadCount, bool inPopOver)
      : game_(std::move(game)),
        delegate_(std::move(delegate)),
        selected_(selected),
        unreadCount_(unreadCount),
        inPopOver_(inPopOver) {}
  std::string className() const override { return "KWMeGameElement"; }

  const KWGameObject& game() const { return game_; }
  bool selected() const { return selected_; }
  uint64_t unreadCount() const { return unreadCount_; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }
  void meGameElementCellDidTapInstall(KWMeGameElementCell&) override;

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWMeGameElement>(game_, delegate_, selected_, unreadCount_, inPopOver_);
  }

 private:
  KWGameObject game_;
  std::weak_ptr<KWMeGameElementDelegate> delegate_;
  bool selected_;
  uint64_t unreadCount_;
  bool inPopOver_;
};

}  // namespace tolvan
