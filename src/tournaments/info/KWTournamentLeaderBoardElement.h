#pragma once
// A leader-board picture as a table row: the picture in a thin blue frame
// with rounded corners, 12 points inside the row's sides and above its
// bottom. A picture narrower than the room is shown at its own size; a wider
// one is scaled down to the room, its aspect kept, and the row grows with it.

#include <memory>
#include <string>

#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform::ui {
class Image;
class ImageView;
class View;
}  // namespace platform::ui

namespace tolvan {

class KWTournamentLeaderBoardElementCell : public RZElementCell {
 public:
  KWTournamentLeaderBoardElementCell(platform::ui::TableViewCellStyle style,
                                     const std::string& reuseIdentifier);
  std::string className() const override { return "KWTournamentLeaderBoardElementCell"; }

  const std::shared_ptr<platform::ui::Image>& leaderBoard() const { return leaderBoard_; }
  void setLeaderBoard(std::shared_ptr<platform::ui::Image> image);
  platform::ui::View& leaderBoardContainer() const { return *leaderBoardContainer_; }
  platform::ui::ImageView& ivLeaderBoard() const { return *ivLeaderBoard_; }
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Image> leaderBoard_;
  std::shared_ptr<platform::ui::View> leaderBoardContainer_;
  std::shared_ptr<platform::ui::ImageView> ivLeaderBoard_;
};

class KWTournamentLeaderBoardElement : public RZElement, public RZElementDynamicHeight {
 public:
  // The row's margin at the sides and below, and the frame's inset round the picture.
  static constexpr double kMargin = 12;
  static constexpr double kInset = 3;

  explicit KWTournamentLeaderBoardElement(std::shared_ptr<platform::ui::Image> leaderBoard)
      : leaderBoard_(std::move(leaderBoard)) {}
  static std::shared_ptr<KWTournamentLeaderBoardElement> initWithLeaderBoard(
      std::shared_ptr<platform::ui::Image> leaderBoard);
  std::string className() const override { return "KWTournamentLeaderBoardElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;
  const std::shared_ptr<platform::ui::Image>& leaderBoard() const { return leaderBoard_; }

  // The picture's size in a row of this width: its own, or scaled down to the room.
  static platform::ui::Size pictureSizeForWidth(const platform::ui::Image* image, double width);

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWTournamentLeaderBoardElement>(leaderBoard_);
  }

 private:
  std::shared_ptr<platform::ui::Image> leaderBoard_;
};

}  // namespace tolvan
