#pragma once
// The gift keyboard's one-line bar: the balance with its money icon, a
// divider and the top-up button on the left; a rounded pill with the
// quantity and send buttons on the right. It knows the chosen gift, the
// quantity and both balances, and enables sending exactly when a gift is
// chosen and the balance covers its cost (crystals: price x quantity in 64
// bits; coins: one per free gift).

#include <cstdint>
#include <memory>
#include <optional>

#include "live/KWTVGiftModels.h"
#include "live/gifts/GiftSendingPack.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

enum class GiftToolViewMode : uint8_t { none = 1, crystal = 2, coin = 3 };

class GiftBottomViewDelegate {
 public:
  virtual ~GiftBottomViewDelegate() = default;
  virtual void giftToolViewDidTapQuantity() = 0;
  virtual void giftToolViewDidTapSend() = 0;
  virtual void giftToolViewDidTapTopup() = 0;
  virtual void giftToolViewDidChangeQuantity(int64_t quantity) = 0;
};

class GiftToolView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kSideMargin = 12;
  static constexpr double kKeyboardHorizontalSpace = 10;
  static constexpr int64_t kDefaultFreeGiftQuantity = 50;
  static constexpr uint64_t kTenPackItemID = 2001;

  static std::shared_ptr<GiftToolView> create(GiftKeyboardOrientationMode mode);
  explicit GiftToolView(GiftKeyboardOrientationMode mode);
  std::string className() const override { return "GiftToolView"; }

  void setDelegate(std::weak_ptr<GiftBottomViewDelegate> d) { delegate_ = std::move(d); }
  GiftToolViewMode toolMode() const { return toolMode_; }
  const std::optional<KWTVGiftInfo>& selectingGift() const { return selectingGift_; }
  // Runs the selection change: mode and default quantity follow the new gift.
  void setSelectingGift(const std::optional<KWTVGiftInfo>& gift);
  int64_t selectingQuantity() const { return selectingQuantity_; }
  int64_t currentCrystalBalance() const { return currentCrystalBalance_; }
  int64_t currentCoinBalance() const { return currentCoinBalance_; }
  bool canSend() const;

  void configureTheme() override;
  void updateSendButtonState();
  void updateSelectingQuantity(int64_t quantity);
  void resetSelectingQuantity() { updateSelectingQuantity(1); }
  void updateCrystalBalance(int64_t balance);
  void updateCoinBalance(int64_t balance);
  void layoutSubviews() override;

  platform::ui::Button& quantityBtn() const { return *quantityBtn_; }
  platform::ui::Button& sendBtn() const { return *sendBtn_; }
  platform::ui::Button& topupBtn() const { return *topupBtn_; }
  platform::ui::Label& moneyLb() const { return *moneyLb_; }
  platform::ui::ImageView& moneyIconImView() const { return *moneyIconImView_; }
  platform::ui::View& dividerView() const { return *dividerView_; }
  platform::ui::View& quantitySendGroup() const { return *quantitySendGroup_; }

 private:
  void setUp();
  void updateMoneyIcon();
  void updateBalanceText();
  std::shared_ptr<GiftBottomViewDelegate> delegate() const { return delegate_.lock(); }

  std::weak_ptr<GiftBottomViewDelegate> delegate_;
  GiftKeyboardOrientationMode orientationMode_;
  GiftToolViewMode toolMode_ = GiftToolViewMode::none;
  std::shared_ptr<platform::ui::ImageView> moneyIconImView_;
  std::shared_ptr<platform::ui::Label> moneyLb_;
  std::shared_ptr<platform::ui::View> dividerView_;
  std::shared_ptr<platform::ui::Button> topupBtn_;
  std::shared_ptr<platform::ui::View> quantitySendGroup_;
  std::shared_ptr<platform::ui::Button> quantityBtn_;
  std::shared_ptr<platform::ui::Button> sendBtn_;
  std::optional<KWTVGiftInfo> selectingGift_;
  int64_t selectingQuantity_ = 1;
  int64_t currentCrystalBalance_ = 0;
  int64_t currentCoinBalance_ = 0;
  bool hasBalanceText_ = false;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
