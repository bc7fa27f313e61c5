#pragma once
// A tournament's banner as a table row, 165 points high: the banner picture
// filling the row and, centred over it, the tournament's icon above its
// title in white. Each picture is loaded when the cell is given its address
// and shown only while the cell still shows that address, so a reused cell
// never shows the picture of the row it showed before.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWTournamentBannerElementCell : public RZElementCell {
 public:
  KWTournamentBannerElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWTournamentBannerElementCell"; }

  const std::optional<platform::URL>& bannerURL() const { return bannerURL_; }
  void setBannerURL(const std::optional<platform::URL>& url);
  const std::optional<platform::URL>& iconURL() const { return iconURL_; }
  void setIconURL(const std::optional<platform::URL>& url);
  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);

  platform::ui::ImageView& banner() const { return *banner_; }
  platform::ui::View& container() const { return *container_; }
  platform::ui::ImageView& icon() const { return *icon_; }
  platform::ui::Label& lblTitle() const { return *lblTitle_; }
  void layoutSubviews() override;

 private:
  std::optional<platform::URL> bannerURL_;
  std::optional<platform::URL> iconURL_;
  std::string title_;
  std::shared_ptr<platform::ui::ImageView> banner_;
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> lblTitle_;
};

class KWTournamentBannerElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 165;
  KWTournamentBannerElement(std::optional<platform::URL> bannerURL, std::optional<platform::URL> iconURL,
                            std::string title);
  static std::shared_ptr<KWTournamentBannerElement> initWithBannerURL(std::optional<platform::URL> bannerURL,
                                                                      std::optional<platform::URL> iconURL,
                                                                      std::string title);
  std::string className() const override { return "KWTournamentBannerElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }

  const std::optional<platform::URL>& bannerURL() const { return bannerURL_; }
  const std::optional<platform::URL>& iconURL() const { return iconURL_; }
  const std::string& title() const { return title_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWTournamentBannerElement>(bannerURL_, iconURL_, title_);
  }

 private:
  std::optional<platform::URL> bannerURL_;
  std::optional<platform::URL> iconURL_;
  std::string title_;
};

}  // namespace tolvan
