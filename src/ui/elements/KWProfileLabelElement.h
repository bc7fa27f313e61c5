#pragma once
// The label row in the profile style: title and value both regular 15, 17
// points above and below, the icon as wide as its image. Colours left unset
// follow the current theme at every configuration, so rows follow a theme
// switch without being rebuilt.

#include <memory>
#include <optional>
#include <string>

#include "ui/elements/KWLabelElement.h"
#include "ui/elements/KWLabelElementCell.h"

namespace tolvan {

// The profile rows' cell: without a background of its row's own it takes the
// current theme's at every theme change, as its text colours do.
class KWProfileLabelElementCell : public KWLabelElementCell {
 public:
  using KWLabelElementCell::KWLabelElementCell;
  std::string className() const override { return "KWProfileLabelElementCell"; }
  void setFollowsThemeBackground(bool follows) {
    followsThemeBackground_ = follows;
    configureTheme();
  }
  void configureTheme() override;

 private:
  bool followsThemeBackground_ = false;
};

class KWProfileLabelElement : public KWLabelElement {
 public:
  explicit KWProfileLabelElement(std::optional<std::string> title = std::nullopt,
                                 std::optional<std::string> subTitle = std::nullopt,
                                 KWElementIcon image = {});
  static std::shared_ptr<KWProfileLabelElement> create(std::optional<std::string> title,
                                                       std::optional<std::string> subTitle = std::nullopt,
                                                       KWElementIcon image = {}) {
    return std::make_shared<KWProfileLabelElement>(std::move(title), std::move(subTitle), std::move(image));
  }
  std::string className() const override { return "KWProfileLabelElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  // Unset, the background is the current theme's, read at each configuration.
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWProfileLabelElement>();
  }
};

}  // namespace tolvan
