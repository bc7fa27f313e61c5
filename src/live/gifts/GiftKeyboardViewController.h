#pragma once
// The panel from which a viewer sends gifts to a live channel. It slides up
// from the bottom of its host (the chat screen in portrait, the full-screen
// stream in landscape), shows the region's gift catalogue as a grid, the tool
// bar with the balance, top-up, quantity and send, and on demand the
// quantity list. It keeps the choice, follows the live manager's balances
// (also while hidden) and sends one request per tap on send; while a send is
// in flight further taps are ignored, so a double tap never spends twice.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "live/gifts/GiftQuantitySelectionViewController.h"
#include "live/gifts/GiftSendingPack.h"
#include "live/gifts/GiftToolView.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class GiftKeyboardCollectionViewLayout;
class GiftKeyboardElement;
class KWManager;
class KWCollElementDatasource;
class KWTVManager;

class GiftKeyboardDelegate {
 public:
  virtual ~GiftKeyboardDelegate() = default;
  virtual void didSendGift() = 0;
  // Where the outcome of a send is shown (none: nowhere).
  virtual std::shared_ptr<platform::ui::View> viewToShowToast() = 0;
  virtual int64_t hudAlignment() = 0;
};

// What the keyboard needs of the app around it, bound by its host.
struct GiftKeyboardServices {
  std::function<std::string()> region;  // the hub's region
  std::function<void()> openTopup;      // the crystal top-up screen
  // The quantity picker's configuration; unset, the picker offers the
  // built-in quantities.
  std::function<rx::Signal<GiftSendQuantityList>()> quantityList;
  // Whether the screen is short (one row of gifts per page).
  std::function<bool()> isSmallScreen;

  // The region, top-up and quantities of the manager's hub's gift services (KWTVGiftServices), and
  // the main screen's size.
  static GiftKeyboardServices forHub(const KWManager* manager);
};

class GiftKeyboardViewController : public KWViewController,
                                   public GiftBottomViewDelegate,
                                   public GiftQuantitySelectionDelegate {
 public:
  static constexpr double kLandscapeInset = 5;
  static constexpr double kShowSeconds = 0.25;
  static constexpr double kPortraitToolBarHeight = 50;
  static constexpr double kLandscapeToolBarHeight = 45;

  // Only modes 1 and 2 make a keyboard.
  static std::shared_ptr<GiftKeyboardViewController> initWithMode(int64_t mode, uint64_t channelID,
                                                                  std::shared_ptr<KWTVManager> manager,
                                                                  GiftKeyboardServices services);
  GiftKeyboardViewController(GiftKeyboardOrientationMode mode, uint64_t channelID,
                             std::shared_ptr<KWTVManager> manager, GiftKeyboardServices services);
  ~GiftKeyboardViewController() override;
  std::string className() const override { return "GiftKeyboardViewController"; }
  bool showNavigationBar() const override { return false; }

  void setDelegate(std::weak_ptr<GiftKeyboardDelegate> d) { delegate_ = std::move(d); }
  void loadView() override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

  void animateShowWithSuperview(platform::ui::View& superview, const platform::ui::Rect& frame,
                                std::function<void()> completion = {});
  void animateHideWithCompletion(std::function<void()> completion = {});
  void updateSafeInsetWithInsets(const platform::ui::EdgeInsets& insets);
  // A point in the keyboard view's coordinates: whether the touch there is
  // the keyboard's (a touch outside both the keyboard and an open quantity
  // list closes the list and is still the keyboard's).
  bool canHandleTouchAtPoint(platform::ui::Point point);
  void didTapView();
  void dismissQuantitySelectionIfVisible();
  void toggleQuantitySelection();
  void sendSelectedGift();
  void resetSelection();

  // GiftBottomViewDelegate
  void giftToolViewDidTapQuantity() override { toggleQuantitySelection(); }
  void giftToolViewDidTapSend() override { sendSelectedGift(); }
  void giftToolViewDidTapTopup() override;
  void giftToolViewDidChangeQuantity(int64_t quantity) override { selectingQuanity_ = quantity; }
  // GiftQuantitySelectionDelegate
  void didSelectGiftQuantity(int64_t quantity) override;

  GiftKeyboardOrientationMode viewMode() const { return viewMode_; }
  uint64_t channelID() const { return channelID_; }
  LoadState giftListLoadState() const { return giftListLoadState_; }
  int64_t selectingQuanity() const { return selectingQuanity_; }
  bool isSending() const { return sending_; }
  const std::vector<std::shared_ptr<GiftKeyboardElement>>& elementArr() const { return elementArr_; }
  const std::shared_ptr<GiftKeyboardElement>& selectingEle() const { return selectingEle_; }
  const std::shared_ptr<GiftToolView>& bottomView() const { return bottomView_; }
  const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<GiftKeyboardCollectionViewLayout>& pagedLayout() const { return pagedLayout_; }
  const std::shared_ptr<GiftQuantitySelectionViewController>& quantityVC() const { return quantityVC_; }
  void selectElement(const std::shared_ptr<GiftKeyboardElement>& element);

 private:
  void loadGiftListAndBalances();
  void buildElements(const std::vector<KWTVGiftInfo>& gifts);
  void passBalancesToToolBar();
  void showSendError(const std::shared_ptr<platform::ui::View>& toast, const platform::Error& error);
  std::shared_ptr<GiftKeyboardDelegate> delegate() const { return delegate_.lock(); }

  std::weak_ptr<GiftKeyboardDelegate> delegate_;
  uint64_t channelID_;
  GiftKeyboardOrientationMode viewMode_;
  // Weakly: the manager is its hub's; a keyboard outliving the hub asks nothing.
  std::weak_ptr<KWTVManager> manager_;
  GiftKeyboardServices services_;
  std::shared_ptr<platform::ui::View> topBorder_, bottomBorder_;
  std::shared_ptr<platform::ui::CollectionView> collectionView_;
  std::shared_ptr<GiftKeyboardCollectionViewLayout> pagedLayout_;
  std::shared_ptr<GiftToolView> bottomView_;
  std::shared_ptr<KWCollElementDatasource> datasource_;
  std::vector<std::shared_ptr<GiftKeyboardElement>> elementArr_;
  std::shared_ptr<GiftKeyboardElement> selectingEle_;
  int64_t selectingQuanity_ = 1;
  std::shared_ptr<GiftQuantitySelectionViewController> quantityVC_;
  platform::ui::EdgeInsets safeInsets_;
  LoadState giftListLoadState_ = LoadState::none;
  bool sending_ = false;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
