/*
 * Declares the live banner's table row in three parts: the element holds the data, the cell holds
 * the view, and the delegate hears of taps. The element fills a cell through its private
 * installTap and its public onTapBanner, so the cell knows nothing of rows or delegates.
 */
#pragma once
// The live banner as a row of an element table: width / 1.6 high, the
// stream's preview and the pill text of the row; a tap anywhere on the
// banner is told to the row's delegate.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tournaments/data/KWTournamentMatchModels.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWTournamentLiveBanner;
class KWTournamentLiveBannerElement;

class KWTournamentLiveBannerElementDelegate {
 public:
  virtual ~KWTournamentLiveBannerElementDelegate() = default;
  // Both references are kept alive for the length of the call; a delegate that needs them later
  // must hold them in its own way.
  virtual void liveBannerElemDidTapView(KWTournamentLiveBannerElement& element,
                                        KWTournamentLiveBanner& banner) = 0;
};

class KWTournamentLiveBannerElementCell : public RZElementCell {
 public:
  KWTournamentLiveBannerElementCell(platform::ui::TableViewCellStyle style,
                                    const std::string& reuseIdentifier);
  std::string className() const override { return "KWTournamentLiveBannerElementCell"; }
  KWTournamentLiveBanner& banner() const { return *banner_; }
  // Belongs to the row now shown and is replaced on each binding; while empty, taps do nothing.
  std::function<void()> onTapBanner;
  void layoutSubviews() override;

 private:
  void installTap();
  // Lets the element call installTap once the cell has an owner.
  friend class KWTournamentLiveBannerElement;
  std::shared_ptr<KWTournamentLiveBanner> banner_;
  bool tapInstalled_ = false;
};

class KWTournamentLiveBannerElement : public RZElement, public RZElementDynamicHeight {
 public:
  KWTournamentLiveBannerElement(std::optional<KWTournamentMatchLiveStream> stream, std::string indicatorText);
  std::string className() const override { return "KWTournamentLiveBannerElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  // A 320-point width gives 200 points.
  double requiredHeightForWidth(double width) override { return width / 1.6; }
  void setDelegate(std::weak_ptr<KWTournamentLiveBannerElementDelegate> d) { delegate_ = std::move(d); }
  const std::optional<KWTournamentMatchLiveStream>& stream() const { return stream_; }
  const std::string& indicatorText() const { return indicatorText_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    // The delegate is no constructor argument, so the new element starts without one.
    return std::make_shared<KWTournamentLiveBannerElement>(stream_, indicatorText_);
  }

 private:
  std::optional<KWTournamentMatchLiveStream> stream_;
  std::string indicatorText_;
  // Weak, so a row doesn't keep its delegate alive; once that is gone, taps are ignored.
  std::weak_ptr<KWTournamentLiveBannerElementDelegate> delegate_;
};

}  // namespace tolvan
