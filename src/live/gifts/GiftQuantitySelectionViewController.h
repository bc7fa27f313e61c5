#pragma once
// The quantity list that pops up over the gift keyboard's quantity button: a
// small rounded list of 40-point rows with a pointer under it. The rows come
// from the region's entry of the quantity configuration (ordinary or free
// gifts) or the built-in 1, 10, 50, 100. The configuration loads at the
// first opening (and again after a failure); a loaded one stays. A row's tap
// pops the list out and hands its quantity to the delegate.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "live/gifts/GiftSendQuantityList.h"
#include "live/gifts/GiftSendingPack.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWPopoverTriangleView;

class GiftQuantitySelectionDelegate {
 public:
  virtual ~GiftQuantitySelectionDelegate() = default;
  virtual void didSelectGiftQuantity(int64_t quantity) = 0;
};

class GiftQuantitySelectionViewController : public KWViewController {
 public:
  static constexpr double kRowHeight = 40;
  static constexpr double kPointerHeight = 5;
  static constexpr double kPointerWidth = 10;
  static constexpr double kPopSeconds = 0.3;
  // The app's region at each build of the rows.
  using RegionProvider = std::function<std::string()>;
  // The configured quantities; unset (or failing), the built-in ones.
  using QuantityListFetch = std::function<rx::Signal<GiftSendQuantityList>()>;

  GiftQuantitySelectionViewController(GiftKeyboardOrientationMode mode, RegionProvider region,
                                      QuantityListFetch quantityList = {});
  std::string className() const override { return "GiftQuantitySelectionViewController"; }
  bool showNavigationBar() const override { return false; }

  void setDelegate(std::weak_ptr<GiftQuantitySelectionDelegate> d) { delegate_ = std::move(d); }
  void viewDidLoad() override;
  void configureTheme() override;

  void showQuantityList(platform::ui::View& parent, std::optional<int64_t> giftType,
                        const platform::ui::Rect& frame);
  void hideQuantityList(bool animated);
  void updateGiftType(std::optional<int64_t> giftType);
  // 0 while there are no rows, else the rows' height plus the pointer.
  double preferredListHeight() const;
  void shrinkToContent();
  bool isVisible() const;

  LoadState loadQuantityListState() const { return loadState_; }
  int64_t giftType() const { return giftType_; }
  const std::vector<int64_t>& quantities() const { return quantities_; }
  const std::vector<std::shared_ptr<platform::ui::Button>>& rows() const { return rows_; }

 private:
  void loadQuantityList();
  void refresh();
  void popOut();
  void layoutRows();

  std::weak_ptr<GiftQuantitySelectionDelegate> delegate_;
  GiftKeyboardOrientationMode orientationMode_;
  RegionProvider region_;
  QuantityListFetch quantityList_;
  std::shared_ptr<platform::ui::View> bgrView_;
  std::shared_ptr<platform::ui::ScrollView> tableView_;
  std::shared_ptr<KWPopoverTriangleView> triangleView_;
  std::optional<GiftSendQuantityList> giftQuantityList_;
  LoadState loadState_ = LoadState::none;
  int64_t giftType_ = 0;
  std::vector<int64_t> quantities_;
  std::vector<std::shared_ptr<platform::ui::Button>> rows_;
  platform::Lifetime lifetime_;
  std::unique_ptr<platform::Lifetime> rowsLifetime_ = std::make_unique<platform::Lifetime>();
};

}  // namespace tolvan
