#pragma once
// One plan of a channel's subscription sheet: the plan's badge in a framed
// square, its title (the months), its price in crystals and a subscribe
// button. The row only shows; a tap on its button goes up to the sheet,
// which checks the balance and subscribes.

#include <memory>

#include "live/KWTVGiftModels.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class TVSubscriptionElement;
class TVSubscriptionElementCell;

class TVSubscriptionElementDelegate {
 public:
  virtual ~TVSubscriptionElementDelegate() = default;
  virtual void subscriptionElementDidTapSubscribe(TVSubscriptionElement& element) = 0;
};

class TVSubscriptionElementCellDelegate {
 public:
  virtual ~TVSubscriptionElementCellDelegate() = default;
  virtual void subscriptionElementCellDidTapSubscribe(TVSubscriptionElementCell& cell) = 0;
};

class TVSubscriptionElementCell : public RZElementCell {
 public:
  // The sheet's side padding; the row's badge and button keep the same.
  static constexpr double kSidePadding = 12;
  static constexpr double kIconBox = 41;
  static constexpr double kIconSide = 25;
  static constexpr double kButtonHeight = 30;

  TVSubscriptionElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "TVSubscriptionElementCell"; }

  const std::optional<KWTVSubscriptionInfo>& subscriptionInfo() const { return subscriptionInfo_; }
  // Renders the plan (the placeholder badge first, then the plan's own).
  void setSubscriptionInfo(std::optional<KWTVSubscriptionInfo> info);
  void setDelegate(std::weak_ptr<TVSubscriptionElementCellDelegate> d) { delegate_ = std::move(d); }
  void didTapSubscribe();

  platform::ui::Label& titleLabel() const { return *lblTitle_; }
  platform::ui::Label& costLabel() const { return *lblCost_; }
  const std::shared_ptr<platform::ui::ImageView>& icon() const { return icon_; }
  const std::shared_ptr<platform::ui::View>& iconContainer() const { return iconContainer_; }
  const std::shared_ptr<platform::ui::Button>& subscribeButton() const { return btnSubscribe_; }

  void layoutSubviews() override;
  void configureTheme() override;

 private:
  void render();

  std::optional<KWTVSubscriptionInfo> subscriptionInfo_;
  std::weak_ptr<TVSubscriptionElementCellDelegate> delegate_;
  std::shared_ptr<platform::ui::View> contentContainer_, iconContainer_;
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> lblTitle_, lblCost_;
  std::shared_ptr<platform::ui::Button> btnSubscribe_;
  platform::Subscription tap_;
};

class TVSubscriptionElement : public RZElement,
                              public RZElementDynamicHeight,
                              public TVSubscriptionElementCellDelegate {
 public:
  static constexpr double kRowHeight = 75;

  explicit TVSubscriptionElement(KWTVSubscriptionInfo info) : subscriptionInfo_(std::move(info)) {}
  std::string className() const override { return "TVSubscriptionElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kRowHeight; }

  const KWTVSubscriptionInfo& subscriptionInfo() const { return subscriptionInfo_; }
  void setDelegate(std::weak_ptr<TVSubscriptionElementDelegate> d) { delegate_ = std::move(d); }
  void subscriptionElementCellDidTapSubscribe(TVSubscriptionElementCell& cell) override;

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<TVSubscriptionElement>(subscriptionInfo_);
  }

 private:
  std::weak_ptr<TVSubscriptionElementDelegate> delegate_;
  KWTVSubscriptionInfo subscriptionInfo_;
};

}  // namespace tolvan
