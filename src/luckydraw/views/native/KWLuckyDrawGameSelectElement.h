/*
 * Splits a chooser row into a model and the cell that shows it. The element receives its game and
 * mark in the constructor and offers no setter for either, so moving the mark takes new elements.
 * The cell has setters for both, which lets one cell be filled for different rows.
 */
#pragma once
// A row of the native game chooser: the game's name, in the app's red with a
// check mark when it is the selected game, 54 points high with a separator
// under it. The element vends KWLuckyDrawGameSelectElementCell.

#include <cstdint>
#include <memory>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWLuckyDrawGameObject;

class KWLuckyDrawGameSelectElementCell : public RZElementCell {
 public:
  static constexpr double kMarkX = 22;
  // Runs from the mark's right edge to the title's left edge; the separator begins at that same
  // title edge.
  static constexpr double kTitleGap = 13;
  static constexpr double kRightMargin = 26;
  // In a cell 375 points wide the separator ends at x = 363.
  static constexpr double kSeparatorRightInset = 12;

  KWLuckyDrawGameSelectElementCell(platform::ui::TableViewCellStyle style,
                                   const std::string& reuseIdentifier);
  std::string className() const override { return "KWLuckyDrawGameSelectElementCell"; }

  const std::shared_ptr<KWLuckyDrawGameObject>& game() const { return game_; }
  void setGame(std::shared_ptr<KWLuckyDrawGameObject> game);
  int32_t state() const { return state_; }
  // 1 selected, 0 not; other values change nothing.
  void setState(int32_t state);
  platform::ui::Label& titleLabel() const { return *titleLabel_; }
  platform::ui::ImageView& selectedImage() const { return *selectedImage_; }

  void configureTheme() override;
  void layoutSubviews() override;
  void layoutSeparator(const platform::ui::Rect& content, platform::ui::View& separator) const;

 private:
  std::shared_ptr<KWLuckyDrawGameObject> game_;
  // Starts as not selected, so a cell that has been given no state yet carries no mark.
  int32_t state_ = 0;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::ImageView> selectedImage_;
};

class KWLuckyDrawGameSelectElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 54;

  KWLuckyDrawGameSelectElement(std::shared_ptr<KWLuckyDrawGameObject> game, int32_t state)
      : game_(std::move(game)), state_(state) {}
  std::string className() const override { return "KWLuckyDrawGameSelectElement"; }

  const std::shared_ptr<KWLuckyDrawGameObject>& game() const { return game_; }
  int32_t state() const { return state_; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  // The width is ignored, so a long name does not make the row grow; three games take 162 points.
  double requiredHeightForWidth(double) override { return kHeight; }

 protected:
  // The new element shares the same game record, not a copy of it, and starts with the same mark.
  // Targets added to this element are not passed on here.
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWLuckyDrawGameSelectElement>(game_, state_);
  }

 private:
  std::shared_ptr<KWLuckyDrawGameObject> game_;
  int32_t state_;
};

}  // namespace tolvan
