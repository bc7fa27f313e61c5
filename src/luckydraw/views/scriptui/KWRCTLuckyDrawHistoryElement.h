/*
 * Pairs a row's data with the cell that shows it. The element holds the prize name and icon URL,
 * supplies the cell and answers how tall the row is; the cell owns the image view and label and
 * places them itself. The element's own data has no setters, so a changed history is shown by
 * building new elements, not by editing old ones.
 */
#pragma once
// A row of the script-UI history popup: the prize icon (50 × 50, loaded by
// URL) and the prize name on one line beside it; 60 points high for a line
// of text. No separator lines.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWRCTLuckyDrawHistoryElementCell : public RZElementCell {
 public:
  static constexpr double kIconSide = 50;
  static constexpr double kIconX = 10;
  static constexpr double kNameGap = 16;
  static constexpr double kMargin = 10;

  KWRCTLuckyDrawHistoryElementCell(platform::ui::TableViewCellStyle style,
                                   const std::string& reuseIdentifier);
  std::string className() const override { return "KWRCTLuckyDrawHistoryElementCell"; }

  void setPrizeName(const std::string& name);
  const std::optional<platform::URL>& prizeIconURL() const { return prizeIconURL_; }
  void setPrizeIconURL(std::optional<platform::URL> url);
  // The reference points into a view held by the cell, so don't keep it beyond the cell's life.
  platform::ui::ImageView& prizeIcon() const { return *prizeIcon_; }
  platform::ui::Label& prizeName() const { return *prizeName_; }
  // The height of a row showing `name` at `width`.
  double heightForName(const std::string& name, double width);

  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> prizeIcon_;
  std::shared_ptr<platform::ui::Label> prizeName_;
  std::optional<platform::URL> prizeIconURL_;
};

// The second base lets code that holds a plain RZElement find the row's height with a
// dynamic_cast, as the chooser card's listHeight() does.
class KWRCTLuckyDrawHistoryElement : public RZElement, public RZElementDynamicHeight {
 public:
  KWRCTLuckyDrawHistoryElement(std::string prizeName, std::optional<platform::URL> prizeIconURL)
      : prizeName_(std::move(prizeName)), prizeIconURL_(std::move(prizeIconURL)) {}
  std::string className() const override { return "KWRCTLuckyDrawHistoryElement"; }

  const std::string& prizeName() const { return prizeName_; }
  const std::optional<platform::URL>& prizeIconURL() const { return prizeIconURL_; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;

 protected:
  // Copies the name and URL into the new element, so changing or destroying one leaves the other's
  // data alone.
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWRCTLuckyDrawHistoryElement>(prizeName_, prizeIconURL_);
  }

 private:
  std::string prizeName_;
  // Empty when the history entry has no prize.
  std::optional<platform::URL> prizeIconURL_;
};

}  // namespace tolvan
