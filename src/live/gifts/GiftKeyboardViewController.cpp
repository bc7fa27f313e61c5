/*
 * Runs the gift keyboard's panel: it places grid and tool bar for the mode, loads the gifts,
 * tracks the chosen one and opens the quantity list. Showing the panel starts the load, whose
 * answer goes through buildElements into elementArr_, the array behind the datasource's model. A
 * tap on a gift ends in selectElement, which brings element, tool bar and grid into step. Balances
 * take their own path, from the manager to the tool bar through passBalancesToToolBar. The manager
 * is held weakly, so each use locks it first and does without it when it is gone.
 */
#include "live/gifts/GiftKeyboardViewController.h"

#include "hub/KWHubPort.h"
#include "live/gifts/KWTVGiftServices.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Screen.h"
#include "ui/KWScreenLooks.h"
#include "util/ui/ScreenGeometry.h"

#include <algorithm>

#include "live/KWTVManager.h"
#include "live/gifts/GiftKeyboardCollectionViewLayout.h"
#include "live/gifts/GiftKeyboardElement.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/elements/KWCollElementDatasource.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWBottomPanelSlide.h"
#include "ui/views/KWScale.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Rect;

// A raw mode that matches no GiftKeyboardOrientationMode gives null and no controller, so the
// caller has to check the result.
std::shared_ptr<GiftKeyboardViewController> GiftKeyboardViewController::initWithMode(
    int64_t mode, uint64_t channelID, std::shared_ptr<KWTVManager> manager, GiftKeyboardServices services) {
  auto viewMode = giftKeyboardOrientationModeFromRaw(mode);
  if (!viewMode) return nullptr;
  return KWViewController::make<GiftKeyboardViewController>(*viewMode, channelID, std::move(manager),
                                                            std::move(services));
}

GiftKeyboardViewController::GiftKeyboardViewController(GiftKeyboardOrientationMode mode, uint64_t channelID,
                                                       std::shared_ptr<KWTVManager> manager,
                                                       GiftKeyboardServices services)
    : channelID_(channelID), viewMode_(mode), manager_(std::move(manager)), services_(std::move(services)) {
  topBorder_ = std::make_shared<platform::ui::View>();
  bottomBorder_ = std::make_shared<platform::ui::View>();
  bottomView_ = GiftToolView::create(mode);
  std::shared_ptr<platform::ui::CollectionViewLayout> layout;
  if (mode == GiftKeyboardOrientationMode::portrait) {
    // Without an isSmallScreen service the screen counts as a normal one. That gives 2 rows of 4,
    // so 8 gifts a page, against 4 a page on a small screen.
    const bool small = services_.isSmallScreen && services_.isSmallScreen();
    pagedLayout_ = std::make_shared<GiftKeyboardCollectionViewLayout>(small ? 1 : 2, 4);
    layout = pagedLayout_;
  } else {
    // pagedLayout_ stays null in landscape, which is why buildElements tests it before resetting
    // its frames.
    auto flow = std::make_shared<platform::ui::CollectionViewFlowLayout>();
    flow->setScrollDirection(platform::ui::CollectionViewScrollDirection::Horizontal);
    flow->setMinimumLineSpacing(0);
    flow->setMinimumInteritemSpacing(0);
    layout = flow;
  }
  collectionView_ = std::make_shared<platform::ui::CollectionView>(Rect{}, layout);
  collectionView_->setShowsHorizontalScrollIndicator(false);
  collectionView_->setAccessibilityIdentifier("GiftKeyboard.grid");
}

GiftKeyboardViewController::~GiftKeyboardViewController() = default;

void GiftKeyboardViewController::loadView() {
  setView(std::make_shared<GiftTouchView>());
}

void GiftKeyboardViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  view()->setAccessibilityIdentifier("GiftKeyboard");
  // Set here and not in the constructor, where bottomView_ is made, because an object has no
  // shared pointer to itself while it is being constructed.
  bottomView_->setDelegate(platform::sharedSelf(this));
  for (const auto& v : std::vector<std::shared_ptr<platform::ui::View>>{topBorder_, collectionView_,
                                                                        bottomBorder_, bottomView_})
    view()->addSubview(v);
  // The model is put together from elementArr_ at each call, so replacing that array and
  // refreshing is enough to change the grid. The block holds the controller weakly and gives an
  // empty model once it is gone.
  datasource_ = KWCollElementDatasource::create([weak] {
    KWCollElementDatasource::Model model;
    if (auto self = weak.lock())
      for (const auto& e : self->elementArr_) model.push_back(e);
    return model;
  });
  datasource_->setCollectionView(collectionView_);
  datasource_->setCustomPagingEnabled(true);
  datasource_->setWillBeginDraggingBlock([weak] {
    if (auto self = weak.lock()) self->dismissQuantitySelectionIfVisible();
  });
  // A tap that lands on no cell falls through to this background view, so it can close the
  // quantity list without choosing a gift.
  auto background = std::make_shared<platform::ui::View>();
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer& g) {
    if (g.state() != platform::ui::GestureRecognizer::Recognized) return;
    if (auto self = weak.lock()) self->didTapView();
  });
  background->addGestureRecognizer(tap);
  collectionView_->setBackgroundView(background);
  // The balances are followed from creation on, also while the keyboard is hidden.
  if (const auto manager = manager_.lock())
    manager->didChangeBalances().subscribe(lifetime_, [weak](const rx::Unit&) {
      if (auto self = weak.lock()) self->passBalancesToToolBar();
    });
  configureTheme();
}

void GiftKeyboardViewController::configureTheme() {
  KWViewController::configureTheme();
  // Asking for view() would load it just to colour it. Nothing is lost by leaving early, since
  // viewDidLoad calls this method again at its end.
  if (!isViewLoaded()) return;
  if (viewMode_ == GiftKeyboardOrientationMode::portrait) {
    const auto& common = *kwAppThemeOf(this)->common();
    topBorder_->setBackgroundColor(common.cellSeparatorColor());
    bottomBorder_->setBackgroundColor(common.cellSeparatorColor());
    collectionView_->setBackgroundColor(common.bgColor());
  } else {
    view()->setBackgroundColor(Color::white(0, 0.65));
    collectionView_->setBackgroundColor(Color::clear());
    bottomView_->setBackgroundColor(Color::clear());
  }
}

void GiftKeyboardViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  const double px = KWTheme::pixel();
  topBorder_->setFrame({0, 0, b.width(), px});
  if (viewMode_ == GiftKeyboardOrientationMode::portrait) {
    // The bar sits at the bottom with a hairline above it, and the grid fills what is left. If the
    // height were 300, the bar 50 and px 0.5, barY would be 250, the lower line would start at
    // 249.5, and the grid would run from 0.5 for 249, ending exactly at that line.
    const double barY = b.height() - kPortraitToolBarHeight;
    bottomView_->setFrame({0, barY, b.width(), kPortraitToolBarHeight});
    bottomBorder_->setFrame({0, barY - px, b.width(), px});
    collectionView_->setFrame({0, px, b.width(), std::max(0.0, barY - 2 * px)});
  } else {
    // In landscape the bar is on top, between the two hairlines, with the grid below. Only the
    // bar's frame is narrowed by the safe insets; the grid keeps the full width and gets them as
    // content inset in updateSafeInsetWithInsets.
    bottomView_->setFrame({safeInsets_.left, px,
                           std::max(0.0, b.width() - safeInsets_.left - safeInsets_.right),
                           kLandscapeToolBarHeight});
    bottomBorder_->setFrame({0, px + kLandscapeToolBarHeight, b.width(), px});
    const double gridY = 2 * px + kLandscapeToolBarHeight;
    collectionView_->setFrame({0, gridY, b.width(), std::max(0.0, b.height() - gridY)});
  }
}

// Portrait stores the insets but lays nothing out by them. In landscape they act twice: added to
// the grid's own margin here, and read from safeInsets_ for the bar's frame at the next layout.
// The call loads the view if that has not happened yet.
void GiftKeyboardViewController::updateSafeInsetWithInsets(const platform::ui::EdgeInsets& insets) {
  safeInsets_ = insets;
  if (viewMode_ == GiftKeyboardOrientationMode::portrait) return;
  (void)view();
  collectionView_->setContentInset(
      {kLandscapeInset, kLandscapeInset + insets.left, kLandscapeInset, kLandscapeInset + insets.right});
  view()->setNeedsLayout();
}

// The load starts without waiting for the slide, and completion belongs to the slide alone, so it
// says nothing about whether the gifts have arrived.
void GiftKeyboardViewController::animateShowWithSuperview(platform::ui::View& superview, const Rect& frame,
                                                          std::function<void()> completion) {
  kwSlidePanelIn(view(), superview, frame, kShowSeconds, std::move(completion));
  loadGiftListAndBalances();
}

void GiftKeyboardViewController::animateHideWithCompletion(std::function<void()> completion) {
  // A keyboard that is not on a superview has nothing to slide out, and completion is not called
  // then.
  if (!isViewLoaded() || !view()->superview()) return;
  auto weak = platform::weakSelf(this);
  // The choice is cleared in the slide's completion, before the caller's own block runs. That
  // block still runs if the controller has gone in the meantime.
  kwSlidePanelOut(view(), kShowSeconds, [weak, completion = std::move(completion)] {
    if (auto self = weak.lock()) self->resetSelection();
    if (completion) completion();
  });
}

// The gift list is requested only when loadMayStart allows it for the current state, while the
// balances are asked for at each call, as long as the manager lives.
void GiftKeyboardViewController::loadGiftListAndBalances() {
  const auto manager = manager_.lock();
  if (loadMayStart(giftListLoadState_) && manager) {
    // Set before subscribing, so that an answer arriving at once is not overwritten by the loading
    // state.
    giftListLoadState_ = LoadState::loading;
    hudShowLoadingInViewWithoutText(*view());
    auto weak = platform::weakSelf(this);
    manager->giftInfoList().take(1).subscribe(
        lifetime_,
        [weak](const KWTVGiftInfoList& list) {
          auto self = weak.lock();
          if (!self) return;
          self->giftListLoadState_ = LoadState::finishedSuccess;
          hudHideInView(*self->view());
          const std::string region = self->services_.region ? self->services_.region() : std::string();
          // When there is no sorted list for the region, the grid is filled with no gifts and the
          // load still counts as a success.
          auto gifts = list.sortedGifts(region).value_or(std::vector<KWTVGiftInfo>{});
          if (self->viewMode_ == GiftKeyboardOrientationMode::landscape) {
            if (auto flow = std::dynamic_pointer_cast<platform::ui::CollectionViewFlowLayout>(
                    self->collectionView_->collectionViewLayout())) {
              // Square cells as high as the grid between its insets make a single row. With an
              // inset of 10, a grid 120 high would give cells of 100. The height is the one the
              // grid has when the list arrives, and one below twice the inset gives 0.
              const double side =
                  std::max(0.0, self->collectionView_->frame().height() - 2 * kLandscapeInset);
              flow->setItemSize({side, side});
            }
          }
          self->buildElements(gifts);
          self->datasource_->refresh();
        },
        [weak](const platform::Error&) {
          auto self = weak.lock();
          if (!self) return;
          // No message: the next show tries again.
          self->giftListLoadState_ = LoadState::finishedFailed;
          hudHideInView(*self->view());
        });
  }
  // Puts the balances the manager already holds on the bar before the requests below are made.
  passBalancesToToolBar();
  if (!manager) return;
  // The answers are ignored here, because new balances reach the bar through the didChangeBalances
  // subscription made in viewDidLoad.
  manager->requestCrystalBalance().subscribe(
      lifetime_, [](const auto&) {}, [](const platform::Error&) {});
  manager->requestFreeGiftCoinBalance().subscribe(
      lifetime_, [](const auto&) {}, [](const platform::Error&) {});
}

void GiftKeyboardViewController::passBalancesToToolBar() {
  const auto manager = manager_.lock();
  if (!manager) return;
  bottomView_->updateCrystalBalance(manager->crystalBalance());
  bottomView_->updateCoinBalance(manager->coinBalance());
}

// Swaps in a whole new list and drops the choice, since the chosen element belongs to the old one.
// It does not refresh the grid; the caller has to do so afterwards, once elementArr_ and the
// frames match the new list.
void GiftKeyboardViewController::buildElements(const std::vector<KWTVGiftInfo>& gifts) {
  auto weak = platform::weakSelf(this);
  std::vector<std::shared_ptr<GiftKeyboardElement>> elements;
  for (const auto& gift : gifts) {
    auto element = std::make_shared<GiftKeyboardElement>(gift, viewMode_);
    std::weak_ptr<GiftKeyboardElement> weakElement = element;
    // The element keeps this block, so a strong pointer to the element inside it would form a
    // cycle and neither would be freed.
    element->setOnTapBlock([weak, weakElement](KWCollElement&) {
      auto self = weak.lock();
      auto tapped = weakElement.lock();
      if (self && tapped) self->selectElement(tapped);
    });
    elements.push_back(element);
  }
  // A new list gets new frames: kept frames of the old one would be read
  // for items that no longer exist, or leave new items without any.
  if (selectingEle_) {
    selectingEle_.reset();
    bottomView_->setSelectingGift(std::nullopt);
  }
  elementArr_ = std::move(elements);
  if (pagedLayout_) pagedLayout_->resetCache();
}

void GiftKeyboardViewController::selectElement(const std::shared_ptr<GiftKeyboardElement>& element) {
  dismissQuantitySelectionIfVisible();
  // The old mark is cleared before the new one is set, so a tap on the gift already chosen leaves
  // it chosen. In the other order that element would end up unmarked.
  if (selectingEle_) selectingEle_->isSelecting = false;
  selectingEle_ = element;
  element->isSelecting = true;
  bottomView_->setSelectingGift(element->giftModel);
  if (datasource_) datasource_->refresh();
}

void GiftKeyboardViewController::giftToolViewDidTapTopup() {
  if (services_.openTopup) services_.openTopup();
}

// The number kept here is the one sendSelectedGift takes as its amount, and that method sends
// nothing for a quantity of 0 or less.
void GiftKeyboardViewController::didSelectGiftQuantity(int64_t quantity) {
  selectingQuanity_ = quantity;
  bottomView_->updateSelectingQuantity(quantity);
}

void GiftKeyboardViewController::toggleQuantitySelection() {
  // The list's controller is made at the first use and kept, so later taps only show or hide it.
  if (!quantityVC_) {
    quantityVC_ = KWViewController::make<GiftQuantitySelectionViewController>(viewMode_, services_.region,
                                                                              services_.quantityList);
    quantityVC_->setDelegate(platform::sharedSelf(this));
  }
  if (quantityVC_->isVisible()) return quantityVC_->hideQuantityList(true);
  auto& root = *view();
  auto& button = bottomView_->quantityBtn();
  const auto buttonFrame = button.frame();
  // The button's frame is in the coordinates of quantitySendGroup, while the list is placed in the
  // root view, so the origin has to be converted.
  const auto origin = bottomView_->quantitySendGroup().convertPoint(buttonFrame.origin, &root);
  const double x = origin.x - 20;
  // The list reaches 20 past the button on both sides unless that would leave less than 28 to the
  // root's right edge. In a root 375 wide, a button at 200 that is 80 wide gives x = 180 and width
  // 120; at 280 it gives x = 260 and only 87.
  const double width = std::min(root.bounds().width() - x - 28, buttonFrame.width() + 40);
  const double r = KWScale::scaledHeightForDesign667(30);
  (void)quantityVC_->view();
  const double p = quantityVC_->preferredListHeight();
  const double barH = bottomView_->frame().height();
  // Gives the preferred height if it fits and otherwise the room there is; a preferred height of 0
  // takes all the room. With p = 200, a room of 150 gives 150 and one of 300 gives 200.
  auto fit = [p](double room) { return (room < p || p == 0) ? room : p; };
  double y = 0, h = 0;
  if (viewMode_ == GiftKeyboardOrientationMode::portrait) {
    // The list stands on the bar's top edge and leaves at least r free above it. With a root 300
    // high, a bar of 50, r = 30 and p = 200, the room is 220, so h = 200 and y = 50.
    h = fit(root.bounds().height() - r - barH);
    y = root.bounds().height() - barH - h;
  } else {
    // Here the list stands above the keyboard, so the room is the distance from the superview's
    // top to the root's, less r. With the root at 200, r = 30 and p = 200, h is 170 and y is -170,
    // outside the root's bounds; canHandleTouchAtPoint has a case for such touches.
    h = fit(root.frame().origin.y - r);
    y = -h;
  }
  // The flag of the chosen gift tells the list which type it is opened for; with no gift chosen
  // the type stays empty.
  std::optional<int64_t> type;
  if (selectingEle_) type = selectingEle_->giftModel.flag;
  quantityVC_->showQuantityList(root, type, {x, y, width, std::max(0.0, h)});
}

void GiftKeyboardViewController::dismissQuantitySelectionIfVisible() {
  if (quantityVC_ && quantityVC_->isVisible()) quantityVC_->hideQuantityList(true);
}

void GiftKeyboardViewController::didTapView() {
  dismissQuantitySelectionIfVisible();
}

// Hides the quantity list without animation, then clears the choice on the element, the bar and
// the grid. With no gift chosen the bar may still show a picked quantity, so that alone is reset
// and the grid needs no refresh.
void GiftKeyboardViewController::resetSelection() {
  if (quantityVC_) quantityVC_->hideQuantityList(false);
  if (selectingEle_) {
    selectingEle_->isSelecting = false;
    selectingEle_.reset();
    bottomView_->setSelectingGift(std::nullopt);
    if (datasource_) datasource_->refresh();
  } else {
    bottomView_->resetSelectingQuantity();
  }
}

// This is more than a query: a point outside both the keyboard and the open quantity list closes
// the list and still answers true, so that touch is claimed by the keyboard. The point must be in
// the root view's coordinates, since it is compared with the root's bounds and with the frame of
// the list inside it.
bool GiftKeyboardViewController::canHandleTouchAtPoint(platform::ui::Point point) {
  if (!isViewLoaded()) return false;
  if (view()->bounds().contains(point)) return true;
  if (quantityVC_ && quantityVC_->isVisible()) {
    if (!quantityVC_->view()->frame().contains(point)) quantityVC_->hideQuantityList(true);
    return true;
  }
  return false;
}

// Without a gift provider on the hub, region, openTopup and quantityList stay empty, which is why
// this controller tests region and openTopup before calling them. isSmallScreen is set in either
// case, and it reads the main screen's size at each call.
GiftKeyboardServices GiftKeyboardServices::forHub(const KWManager* manager) {
  GiftKeyboardServices ks;
  if (auto gifts = kwHubProvider<KWTVGiftServices>(manager)) {
    ks.region = [gifts] { return gifts->region(); };
    ks.openTopup = [gifts] { gifts->openTopup(); };
    ks.quantityList = [gifts] { return gifts->quantityList(); };
  }
  ks.isSmallScreen = [] { return KWIsSmallScreen(platform::ui::Screen::main().bounds().size); };
  return ks;
}

}  // namespace tolvan
