/*
 * Shows the balance header and the offer grid as table rows and slides a pay button into view once
 * an offer is picked. State lives in the members: signals from the managers and taps in the grid
 * write it, then either refresh the datasource, which calls buildElements again, or update the
 * button. Managers are looked up through the hub when needed, and without them the screen still
 * builds but loads and buys nothing. Callbacks hold the screen weakly, because the views and
 * signals that store them can be owned by it or outlive it.
 */
#include "payments/screens/CrystalTopupViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <tuple>

#include "hub/KWClientStream.h"
#include "live/KWTVManager.h"
#include "payments/GiftError.h"
#include "payments/GiftManager.h"
#include "payments/screens/CrystalTopupElement.h"
#include "payments/screens/CrystalTopupHeaderElement.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "rx/SignalCombine.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/ViewHud.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {

constexpr double kFooterHeight = 10;
// Used on both sides of the pay button and beneath it, above the bottom safe area.
constexpr double kButtonMargin = 15;

}  // namespace

CrystalTopupViewController::CrystalTopupViewController(KWScreenContext context, CurrentUserSource currentUser)
    : context_(std::move(context)),
      currentUser_(std::move(currentUser)),
      tableView_(std::make_shared<platform::ui::TableView>(platform::ui::Rect{},
                                                           platform::ui::TableViewStyle::Plain)),
      payBtn_(platform::ui::Button::make(platform::ui::ButtonType::Custom)) {
  auto hub = context_.lockHub();
  auto tv = hub ? hub->manager<KWTVManager>() : nullptr;
  // Seeds the header with the balance the manager already knows, so the first build need not wait
  // for the load; 0 without a manager.
  balance_ = tv ? tv->crystalBalance() : 0;
}

// Looked up on each call and not stored, so the screen does not keep the manager alive. Callers
// must handle null.
std::shared_ptr<GiftManager> CrystalTopupViewController::giftManager() const {
  auto hub = context_.lockHub();
  return hub ? hub->manager<GiftManager>() : nullptr;
}

void CrystalTopupViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_topup_crystal");
  view()->addSubview(tableView_);
  KWThemeRoundActionButton::themeActionButton(*payBtn_);
  payBtn_->setAccessibilityIdentifier(kPayButtonID);
  auto weak = platform::weakSelf(this);
  lifetime_.add(payBtn_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapPay();
  }));
  view()->addSubview(payBtn_);
  // The datasource must exist before the subscriptions below and startLoading, whose handlers call
  // refresh on it without a null check. Each refresh runs this builder again on the current
  // members.
  datasource_ = RZElementsDatasource::create(tableView_, [weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildElements(root);
  });
  datasource_->setDefaultSectionFooterHeight(kFooterHeight);
  datasource_->refresh();

  auto hub = context_.lockHub();
  if (auto tv = hub ? hub->manager<KWTVManager>() : nullptr) {
    // The signal carries no value, so the handler reads the balance back from the manager. It
    // holds the manager weakly, since a strong reference kept by the manager's own signal could
    // keep it alive.
    std::weak_ptr<KWTVManager> weakTV = tv;
    tv->didChangeBalances().subscribe(lifetime_, [weak, weakTV](const rx::Unit&) {
      auto self = weak.lock();
      auto tv = weakTV.lock();
      if (!self || !tv) return;
      self->balance_ = tv->crystalBalance();
      self->datasource_->refresh();
    });
  }
  if (auto gifts = giftManager()) {
    // The flag that arrives is ignored: updatePayButton asks the manager again, so every path
    // takes the answer from one place. Before a pick the call changes nothing.
    gifts->enablePurchaseChanges().subscribe(lifetime_, [weak](bool) {
      if (auto self = weak.lock()) self->updatePayButton();
    });
  }
  startLoading();
  if (auto gifts = giftManager()) gifts->startObservingPayments(lifetime_);
  configureTheme();
}

// Each map step stores its own result and refreshes at once, so whichever arrives first is already
// on screen while the other loads. Both then yield an empty unit, and combineLatest uses these
// only to learn that each side has delivered. The loading HUD goes away at that point or at the
// first error.
void CrystalTopupViewController::startLoading() {
  auto hub = context_.lockHub();
  auto gifts = giftManager();
  auto tv = hub ? hub->manager<KWTVManager>() : nullptr;
  // Returns before the HUD is shown, since without both managers nothing would ever hide it.
  if (!gifts || !tv) return;
  auto weak = platform::weakSelf(this);
  auto offers = gifts->crystalTopupOptions().map([weak](const CrystalTopupOptionList& list) {
    if (auto self = weak.lock()) {
      // A new list replaces the offers but leaves selectedOption_ as it is.
      self->topupOptions_ = list.options;
      self->datasource_->refresh();
    }
    return rx::Unit{};
  });
  auto balance = tv->crystalBalanceProducer().map([weak](uint32_t value) {
    if (auto self = weak.lock()) {
      self->balance_ = value;
      self->datasource_->refresh();
    }
    return rx::Unit{};
  });
  // Shown before the subscription starts: a result delivered at once would otherwise hide the HUD
  // first and leave it showing.
  hudShowLoadingInView(*view());
  // Not tied to the screen: a load that ends after it is gone does nothing.
  rx::combineLatest(offers, balance)
      .subscribe(
          [weak](const std::tuple<rx::Unit, rx::Unit>&) {
            if (auto self = weak.lock()) hudHideInView(*self->view());
          },
          [weak](const platform::Error&) {
            if (auto self = weak.lock()) hudHideInView(*self->view());
          })
      .detach();
}

// Runs on every refresh and makes new elements, so whatever must survive a refresh has to come
// from the members.
void CrystalTopupViewController::buildElements(RZRootElement& root) {
  const CurrentUser user = currentUser_ ? currentUser_() : CurrentUser{};
  auto header = std::make_shared<CrystalTopupHeaderElement>(user.displayName, balance_, user.avatar);
  auto offers = std::make_shared<CrystalTopupElement>(topupOptions_);
  // Handed over again at each build; without it a balance change would drop the mark from the
  // picked offer.
  offers->selectedOption = selectedOption_;
  auto weak = platform::weakSelf(this);
  offers->didSelectModel = [weak](const CrystalTopupOption& option) {
    if (auto self = weak.lock()) self->setSelectedOption(option);
  };
  std::vector<std::shared_ptr<RZSectionElement>> sections;
  // Each row gets a section of its own so that the datasource's default footer of 10 points
  // follows each one. The casts give both pointers one type, which the braced list needs.
  for (std::shared_ptr<RZElement> row :
       {std::static_pointer_cast<RZElement>(header), std::static_pointer_cast<RZElement>(offers)}) {
    row->flushTopSeperator();
    row->flushBottomSeperator();
    auto section = std::make_shared<RZSectionElement>();
    section->setRows({row});
    sections.push_back(section);
  }
  root.setSections(sections);
}

// The title and enabled state change at once; the frames move inside the animation. With no option
// the button slides back below the bottom edge and keeps its last title.
void CrystalTopupViewController::setSelectedOption(std::optional<CrystalTopupOption> option) {
  selectedOption_ = std::move(option);
  updatePayButton();
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(kSelectionAnimationSeconds, [weak] {
    if (auto self = weak.lock()) self->layoutButtonAndTable();
  });
}

// Sets the titles for both states and lets the enabled flag choose between them: the price while a
// purchase is allowed, the verification notice otherwise. A missing manager counts as not allowed.
void CrystalTopupViewController::updatePayButton() {
  if (!selectedOption_) return;
  payBtn_->setTitle(formatPhrase(kwPhraseOf(context_, "ky_pay_now"), {selectedOption_->localizedPrice()}),
                    platform::ui::ControlStateNormal);
  payBtn_->setTitle(kwPhraseOf(context_, "ky_pending_verification"), platform::ui::ControlStateDisabled);
  auto gifts = giftManager();
  payBtn_->setEnabled(gifts && gifts->enablePurchase());
}

void CrystalTopupViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  layoutButtonAndTable();
}

// Places the button first, then gives the table the space between the navigation bar and the
// button's top. It serves both the layout pass and the selection animation, so it works only from
// current bounds and state.
void CrystalTopupViewController::layoutButtonAndTable() {
  auto* nav = navigationController();
  if (!nav) return;
  const auto bounds = view()->bounds();
  const double W = bounds.width(), H = bounds.height();
  const auto safe = view()->safeAreaInsets();
  const double h = KWThemeRoundActionButton::actionButtonHeight();
  // For a view 896 high with a bottom inset of 34 and a 44-point button, a pick gives y = 896 - 44
  // - 34 - 15 = 803. Without a pick y is 896, just out of sight.
  const double y = selectedOption_ ? H - h - safe.bottom - kButtonMargin : H;
  payBtn_->setFrame({safe.left + kButtonMargin, y, (W - safe.left - safe.right) - 2 * kButtonMargin, h});
  double top = 0;
  if (!nav->isNavigationBarHidden()) {
    auto& bar = nav->navigationBar();
    // The bar is measured in this view's coordinates. If the view runs under the bar and the bar
    // ends at 88, the table starts at 88; if the view already begins below it, the result is zero
    // or less and is clamped to 0.
    top = std::max(0.0, view()->convertRectFrom(bar.bounds(), &bar).maxY());
  }
  tableView_->setFrame({safe.left, top, W - safe.left - safe.right, std::max(0.0, y - top)});
  const double tableBottom = tableView_->frame().maxY();
  if (tableBottom > H - safe.bottom) tableView_->setContentInset({0, 0, tableBottom - (H - safe.bottom), 0});
}

void CrystalTopupViewController::configureTheme() {
  KWViewController::configureTheme();
  // Theming can be asked for before the view exists; viewDidLoad calls this method itself at its
  // end. The clear table lets the gap colour of the view show through.
  if (!isViewLoaded()) return;
  view()->setBackgroundColor(kwThemesOf(*this)->app()->common()->tableGapColor());
  tableView_->setBackgroundColor(platform::ui::Color::clear());
}

void CrystalTopupViewController::didTapPay() {
  if (!selectedOption_) return;
  auto gifts = giftManager();
  if (!gifts) return;
  // Has no timeout, so it stays until the purchase answers and each outcome below must replace or
  // hide it. The subscription is tied to lifetime_, unlike the initial load.
  hudShowLoadingInViewWithoutTimeout(*view());
  auto weak = platform::weakSelf(this);
  gifts->purchase(*selectedOption_)
      .subscribe(
          lifetime_,
          [weak](const KWPaymentTransactionPtr&) {
            if (auto self = weak.lock()) hudHideInView(*self->view());
          },
          [weak](const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            // Purchase errors hide the HUD and raise an alert with a fixed phrase. Other errors
            // turn the HUD itself into the message, so it is not hidden first.
            if (isIAPError(error)) {
              hudHideInView(*self->view());
              self->presentViewController(KWAlertViewController::alertWithErrorMessage(
                                              kwPhraseOf(self->context_, "ky_iap_verify_failed")),
                                          true);
              return;
            }
            hudShowErrorInView(*self->view(), error.localizedDescription());
          });
}

}  // namespace tolvan
