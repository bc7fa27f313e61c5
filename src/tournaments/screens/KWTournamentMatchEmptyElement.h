#pragma once
// The one row of a schedule with no match at all: the empty view (picture
// and text) in a square as wide as the table, without separators. A picture
// given as an image wins over a URL; a URL's picture shows only if the cell
// still waits for that URL when the load ends, and a load without a picture
// empties it.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/URL.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWTournamentMatchEmptyView;

class KWTournamentMatchEmptyElementCell : public RZElementCell {
 public:
  KWTournamentMatchEmptyElementCell(platform::ui::TableViewCellStyle style,
                                    const std::string& reuseIdentifier);
  std::string className() const override { return "KWTournamentMatchEmptyElementCell"; }
  KWTournamentMatchEmptyView& emptyView() const { return *emptyView_; }
  const std::optional<platform::URL>& iconURL() const { return iconURL_; }
  // Starts a load for a URL; none keeps what the picture shows.
  void setIconURL(std::optional<platform::URL> url);
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWTournamentMatchEmptyView> emptyView_;
  std::optional<platform::URL> iconURL_;
};

class KWTournamentMatchEmptyElement : public RZElement, public RZElementDynamicHeight {
 public:
  KWTournamentMatchEmptyElement() = default;
  std::string className() const override { return "KWTournamentMatchEmptyElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  // A square as wide as the table.
  double requiredHeightForWidth(double width) override { return width; }

  const std::shared_ptr<platform::ui::Image>& icon() const { return icon_; }
  void setIcon(std::shared_ptr<platform::ui::Image> icon) { icon_ = std::move(icon); }
  const std::optional<platform::URL>& iconURL() const { return iconURL_; }
  void setIconURL(std::optional<platform::URL> url) { iconURL_ = std::move(url); }
  const std::string& emptyText() const { return emptyText_; }
  void setEmptyText(std::string text) { emptyText_ = std::move(text); }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWTournamentMatchEmptyElement>();
  }

 private:
  std::shared_ptr<platform::ui::Image> icon_;
  std::optional<platform::URL> iconURL_;
  std::string emptyText_;
};

}  // namespace tolvan
