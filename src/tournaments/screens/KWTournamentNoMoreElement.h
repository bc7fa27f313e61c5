#pragma once
// The row alone in a section at either end of a schedule list: type 0 at the
// start ("ky_no_more"), type 1 at the end ("ky_future_tournament"). It is
// transparent until the list is dragged: the datasource sets `visible`, and
// the cell that shows the row fades its content in or out over 0.2 s. The
// cell owns its fade block and drops it at reuse; the row holds it weakly,
// so a row whose cell went on to show another row changes its value without
// a fade, and the next cell bound to it takes the value at once. 30 points.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWTournamentNoMoreElementCell : public RZElementCell {
 public:
  using Fade = std::function<void(bool visible)>;
  static constexpr const char* kFadeKey = "opacityAnim";
  static constexpr double kFadeDuration = 0.2;

  KWTournamentNoMoreElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWTournamentNoMoreElementCell"; }

  platform::ui::Label& noMoreLbl() const { return *noMoreLbl_; }
  // The content's own opacity, at once.
  void setContentOpacity(double opacity);
  // The cell's fade, made on first use.
  const std::shared_ptr<Fade>& visibleChangeCallback();

  void configureTheme() override;
  void prepareForReuse() override;
  void layoutSubviews() override;

 private:
  void fade(bool visible);

  std::shared_ptr<platform::ui::Label> noMoreLbl_;
  std::shared_ptr<Fade> visibleChangeCallback_;
};

class KWTournamentNoMoreElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 30;
  KWTournamentNoMoreElement() = default;
  std::string className() const override { return "KWTournamentNoMoreElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }

  uint32_t type() const { return type_; }
  void setType(uint32_t type) { type_ = type; }
  bool visible() const { return visible_; }
  // Fades the bound cell when the value changes.
  void setVisible(bool visible);
  std::shared_ptr<KWTournamentNoMoreElementCell::Fade> visibleChangeCallback() const {
    return visibleChangeCallback_.lock();
  }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWTournamentNoMoreElement>();
  }

 private:
  uint32_t type_ = 0;
  bool visible_ = false;
  std::weak_ptr<KWTournamentNoMoreElementCell::Fade> visibleChangeCallback_;
};

}  // namespace tolvan
