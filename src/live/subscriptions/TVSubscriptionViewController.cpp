/*
 * Runs a sliding panel that lists a channel's subscription plans, shows the crystal balance and
 * sends the chosen plan to the manager. The constructor builds and styles the views, start wires
 * the taps, creates the datasource and follows the balance, and viewDidLoad puts the view tree
 * together. Rows are rebuilt from subscriptionInfo_ whenever the datasource refreshes, and a tap
 * on a row comes back here to be checked against currentBalance_. The flag subscribing_ keeps
 * subscribe requests from overlapping. Callbacks that touch the panel hold it weakly, so a late
 * reply to a closed panel does nothing.
 */
#include "live/subscriptions/TVSubscriptionViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "hub/KWHubPort.h"
#include "live/KWTVManager.h"
#include "live/gifts/KWTVGiftServices.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/Window.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWBottomPanelSlide.h"
#include "ui/views/KWForumButton.h"
#include "ui/views/KWPaddingLabel.h"
#include "ui/views/ViewHud.h"
#include "util/DateFormatting.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"
#include "util/ui/NumberFormatting.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::ImageAssets;
using platform::ui::Rect;

namespace {

constexpr double kTopUpSpacing = 4;

// Loads a named image that is drawn in its view's tint colour, which lets configureTheme recolour
// it. Returns null when there is no such image, and the button then has no picture.
std::shared_ptr<platform::ui::Image> templateImage(
    const char* name, platform::ui::ImageOrientation orientation = platform::ui::ImageOrientation::Up) {
  auto image = ImageAssets::shared().named(name);
  if (!image) return nullptr;
  if (orientation != platform::ui::ImageOrientation::Up) image = image->withOrientation(orientation);
  return image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
}

}  // namespace

std::shared_ptr<TVSubscriptionViewController> TVSubscriptionViewController::initWithSubscriptionInfo(
    KWTVChannelSubscriptionInfo info, std::weak_ptr<TVSubscriptionViewControllerDelegate> delegate,
    std::shared_ptr<KWTVManager> manager) {
  return KWViewController::make<TVSubscriptionViewController>(std::move(info), std::move(delegate),
                                                              std::move(manager));
}

TVSubscriptionViewController::TVSubscriptionViewController(
    KWTVChannelSubscriptionInfo info, std::weak_ptr<TVSubscriptionViewControllerDelegate> delegate,
    std::shared_ptr<KWTVManager> manager)
    : delegate_(std::move(delegate)),
      subscriptionInfo_(std::move(info)),
      manager_(std::move(manager)),
      lblSubscribeTitle_(std::make_shared<platform::ui::Label>()),
      lblExpiry_(std::make_shared<KWPaddingLabel>(platform::ui::EdgeInsets{4, 5, 4, 5})),
      lblSubscribeDesc_(std::make_shared<platform::ui::Label>()),
      topBar_(std::make_shared<platform::ui::View>()),
      titleDivider_(std::make_shared<platform::ui::View>()),
      iconCrystal_(std::make_shared<platform::ui::ImageView>(ImageAssets::shared().named("live_ic_crystal"))),
      lblCrystalCount_(std::make_shared<platform::ui::Label>()),
      tableTopDivider_(std::make_shared<platform::ui::View>()),
      tableView_(std::make_shared<platform::ui::TableView>()),
      btnCancel_(platform::ui::Button::make()) {
  lblSubscribeTitle_->setFont(KWTheme::fontOfSize(16));
  lblSubscribeTitle_->setText(kwPhraseOf(this, "ky_subscribe_channel"));
  lblExpiry_->layer()->setCornerRadius(2);
  lblExpiry_->setClipsToBounds(true);
  lblExpiry_->setFont(KWTheme::fontOfSize(10));
  // Stays hidden until refreshExpiry finds a date in the future, so an empty badge never shows.
  lblExpiry_->setHidden(true);
  lblExpiry_->setAccessibilityIdentifier("TVSubscriptionViewController.expiry");
  lblSubscribeDesc_->setFont(KWTheme::fontOfSize(14));
  lblSubscribeDesc_->setNumberOfLines(0);
  platform::ui::TextAttributes spaced;
  platform::ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = 5;
  spaced.paragraphStyle = paragraph;
  lblSubscribeDesc_->setAttributedText(
      platform::ui::AttributedString(kwPhraseOf(this, "ky_subscription_desc"), spaced));
  lblCrystalCount_->setFont(KWTheme::fontOfSize(14));
  lblCrystalCount_->setAccessibilityIdentifier("TVSubscriptionViewController.balance");
  tableView_->setBackgroundColor(Color::clear());

  // Top-up: the title, then the arrow turned a quarter, tinted like the title.
  // Title then a left-turned arrow in the button's tint, 4 points apart, no margins.
  auto topUp = std::make_shared<KWForumButton>(platform::ui::EdgeInsets{0, 0, 0, 0});
  topUp->setSpacing(kTopUpSpacing);
  topUp->setTitle(kwPhraseOf(this, "ky_topup"));
  topUp->titleLabel()->setFont(KWTheme::fontOfSize(14));
  topUp->setImage(templateImage("forum_category_ic_arrow", platform::ui::ImageOrientation::Left));
  topUp->setAccessibilityIdentifier("TVSubscriptionViewController.topup");
  btnTopUp_ = topUp;

  btnCancel_->setImage(templateImage("live_icon_close"));
  btnCancel_->setAccessibilityIdentifier("TVSubscriptionViewController.close");
  // The last balance the manager knows, or 0 without a manager. start puts it into the label
  // before any request is answered.
  currentBalance_ = manager_ ? manager_->crystalBalance() : 0;
}

// Does the wiring that needs a weak pointer to the panel, which is not available in the
// constructor. Run it once: another call would register the taps and balance handlers again.
void TVSubscriptionViewController::start() {
  auto weak = platform::weakSelf(this);
  lifetime_.add(btnTopUp_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapTopUp();
  }));
  lifetime_.add(
      btnCancel_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapCancel();
      }));
  // The panel owns the datasource, so its row builder must not hold the panel strongly, or neither
  // would be released.
  datasource_ = RZElementsDatasource::create(tableView_, [weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildRows(root);
  });
  configureTheme();
  refreshExpiry();
  // Fills the list and the count from what is already known, so the panel is usable before the
  // server replies. The datasource has to exist by this point.
  datasource_->refresh();
  setCurrentBalance(currentBalance_);
  // Without a manager the panel still shows its plans, but the balance is not followed and a tap
  // on a plan is ignored.
  if (!manager_) return;
  // A failed balance request leaves the manager's last value.
  manager_->requestCrystalBalance().subscribe(
      lifetime_,
      [weak](const KWTVPointGiftBalanceReply& reply) {
        if (auto self = weak.lock()) self->setCurrentBalance(reply.pointBalance);
      },
      [](const platform::Error&) {});
  // The handler below is registered with the manager's own signal; a strong capture there could
  // make the manager keep itself alive.
  std::weak_ptr<KWTVManager> weakManager = manager_;
  // The signal carries no amount, so the handler reads the new balance from the manager.
  manager_->didChangeBalances().subscribe(lifetime_, [weak, weakManager](const rx::Unit&) {
    auto self = weak.lock();
    auto manager = weakManager.lock();
    if (self && manager) self->setCurrentBalance(manager->crystalBalance());
  });
}

// The single place that changes the balance after construction, which keeps the number shown and
// the number checked on a tap the same.
void TVSubscriptionViewController::setCurrentBalance(int64_t balance) {
  currentBalance_ = balance;
  lblCrystalCount_->setText(formattedCommaDelimitedNumber(static_cast<double>(balance)));
  // The count label is as wide as its text, so a new number needs a new frame.
  if (isViewLoaded()) view()->setNeedsLayout();
}

void TVSubscriptionViewController::loadView() {
  KWViewController::loadView();
  view()->setClipsToBounds(true);
}

void TVSubscriptionViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  topBar_->addSubview(lblSubscribeTitle_);
  topBar_->addSubview(titleDivider_);
  topBar_->addSubview(btnCancel_);
  // Order matters here: the divider comes after the table because both start at the same height,
  // and it has to be drawn on top.
  for (const auto& v : std::vector<std::shared_ptr<platform::ui::View>>{
           topBar_, lblExpiry_, lblSubscribeDesc_, iconCrystal_, lblCrystalCount_, btnTopUp_, tableView_,
           tableTopDivider_})
    view()->addSubview(v);
  // The root view's colour is skipped while the view is not loaded, so the theme is applied again
  // now.
  configureTheme();
  // The datasource is missing if the view loads before start has run; start then does the first
  // refresh itself.
  if (datasource_) datasource_->refresh();
}

void TVSubscriptionViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  const double W = b.width();
  const double px = KWTheme::pixel();
  topBar_->setFrame({0, 0, W, kTopBarHeight});
  const auto closeSize = btnCancel_->sizeThatFits({0, 0});
  btnCancel_->setFrame({16, (kTopBarHeight - closeSize.height) / 2, closeSize.width, closeSize.height});
  // Centred on the full width of the bar, regardless of the close button on the left.
  const auto titleSize = lblSubscribeTitle_->sizeThatFits({W, 0});
  lblSubscribeTitle_->setFrame(
      {(W - titleSize.width) / 2, (kTopBarHeight - titleSize.height) / 2, titleSize.width, titleSize.height});
  titleDivider_->setFrame({0, kTopBarHeight - px, W, px});

  const auto badge = lblExpiry_->sizeThatFits({W - 2 * kSidePadding, 0});
  // With a badge 20 high the description starts 16 + 20 + 10 = 46 points below the bar, against 16
  // while the badge is hidden.
  lblExpiry_->setFrame({kSidePadding, kTopBarHeight + 16, badge.width, badge.height});
  // The description hangs under the badge while it shows, else under the bar.
  const double descY = lblExpiry_->isHidden() ? kTopBarHeight + 16 : lblExpiry_->frame().maxY() + 10;
  const double descW = std::max(0.0, W - 2 * kSidePadding);
  const double descH = lblSubscribeDesc_->sizeThatFits({descW, 0}).height;
  lblSubscribeDesc_->setFrame({kSidePadding, descY, descW, descH});

  // If the crystal image is missing, a 16 by 16 size stands in, so the balance row and the table
  // below keep their places.
  const auto icon = iconCrystal_->image() ? iconCrystal_->image()->size() : platform::ui::Size{16, 16};
  const double iconY = lblSubscribeDesc_->frame().maxY() + 20;
  iconCrystal_->setFrame({kSidePadding, iconY, icon.width, icon.height});
  // Icon, count and top-up button share this middle line. With an icon 16 high at 200 it is 208,
  // and a count 20 high starts at 198.
  const double midY = iconY + icon.height / 2;
  const auto count = lblCrystalCount_->sizeThatFits({W, 0});
  lblCrystalCount_->setFrame(
      {kSidePadding + icon.width + 5, midY - count.height / 2, count.width, count.height});
  const auto topUp = btnTopUp_->intrinsicContentSize();
  const double topUpW = topUp.width, topUpH = topUp.height;
  btnTopUp_->setFrame({W - kSidePadding - topUpW, midY - topUpH / 2, topUpW, topUpH});

  const double tableY = iconY + icon.height + 10;
  // The table takes all the height that is left, or none when the panel is shorter than the
  // content above it.
  tableView_->setFrame({0, tableY, W, std::max(0.0, b.height() - tableY)});
  tableTopDivider_->setFrame({kSidePadding, tableY, descW, px});
}

void TVSubscriptionViewController::configureTheme() {
  KWViewController::configureTheme();
  const auto& app = *kwThemesOf(*this)->app();
  const auto& common = *app.common();
  const auto& live = *app.live();
  lblSubscribeTitle_->setTextColor(common.primaryTextColor());
  lblSubscribeDesc_->setTextColor(common.primaryLighterTextColor());
  titleDivider_->setBackgroundColor(common.cellSeparatorColor());
  tableTopDivider_->setBackgroundColor(common.cellSeparatorColor());
  btnCancel_->setTitleColor(common.primaryTextColor());
  btnCancel_->setTintColor(common.colorIconTint());
  lblCrystalCount_->setTextColor(common.primaryTextColor());
  btnTopUp_->setTitleColor(live.giftRedColor());
  // The tint colours the arrow, which is a template image, so it matches the title.
  btnTopUp_->setTintColor(live.giftRedColor());
  lblExpiry_->setBackgroundColor(live.validTillBG());
  lblExpiry_->setTextColor(live.colorValidTill());
  if (isViewLoaded()) view()->setBackgroundColor(common.bgColor());
}

// Takes over new plans and a new expiry date while the panel is open. The balance and a running
// request are left as they are.
void TVSubscriptionViewController::updateSubscriptionInfo(KWTVChannelSubscriptionInfo info) {
  subscriptionInfo_ = std::move(info);
  refreshExpiry();
  if (datasource_) datasource_->refresh();
}

void TVSubscriptionViewController::refreshExpiry() {
  const bool wasHidden = lblExpiry_->isHidden();
  const auto& expiry = subscriptionInfo_.expiryTime;
  // A missing date and a date equal to the present moment both count as not valid, so the badge is
  // hidden.
  if (expiry && *expiry > platform::clock().now()) {
    lblExpiry_->setText(formatPhrase(kwPhraseOf(this, "kw_valid_until"), {formattedDashedDDMMYYYY(*expiry)}));
    lblExpiry_->setHidden(false);
  } else {
    lblExpiry_->setHidden(true);
  }
  // Showing or hiding the badge moves everything from the description down, hence the new layout
  // pass.
  if (wasHidden != lblExpiry_->isHidden() && isViewLoaded()) view()->setNeedsLayout();
}

// Called by the datasource on each refresh, always with fresh elements. A missing list and an
// empty one give the same result: one section without rows.
void TVSubscriptionViewController::buildRows(RZRootElement& root) {
  RZElement::Elements rows;
  const auto& plans = subscriptionInfo_.subscriptions;
  std::weak_ptr<TVSubscriptionElementDelegate> self = platform::weakSelf(this);
  if (plans) {
    for (const auto& plan : *plans) {
      auto row = std::make_shared<TVSubscriptionElement>(plan);
      row->setDelegate(self);
      // Replaces the separator's frame with one inset on both sides. In a row 75 high with a pixel
      // of 0.5 it lies at 74.5, just inside the lower edge.
      row->setLayoutBottomSeperator([](const Rect& content, platform::ui::View& separator) {
        const double px = KWTheme::pixel();
        separator.setFrame(
            {kSidePadding, content.height() - px, std::max(0.0, content.width() - 2 * kSidePadding), px});
      });
      rows.push_back(std::move(row));
    }
  }
  // The last row has nothing below it to be separated from. The check is needed because back() on
  // an empty vector is undefined.
  if (!rows.empty()) rows.back()->setBorderStyle(RZElementBorderStyleNone);
  root.setSections({RZSectionElement::create(std::move(rows))});
}

void TVSubscriptionViewController::subscriptionElementDidTapSubscribe(TVSubscriptionElement& element) {
  // One request at a time: a second tap while the first is out pays nothing.
  if (subscribing_ || !manager_) return;
  // A copy, so what follows does not depend on the row, which a refresh may replace.
  const KWTVSubscriptionInfo plan = element.subscriptionInfo();
  // With a balance of 500 a plan for 500 goes through and one for 501 is refused. A negative
  // balance is refused even when the plan costs nothing. This uses the last known balance; a
  // refusal by the server is handled in the error callback.
  if (currentBalance_ < 0 || currentBalance_ < static_cast<int64_t>(plan.crystalCost)) {
    if (isViewLoaded()) hudShowErrorInView(*view(), kwPhraseOf(this, "ky_stream_error_point_not_enough"));
    return;
  }
  // Set before the request goes out: if the answer came at once, setting it afterwards would leave
  // it true and block later taps.
  subscribing_ = true;
  auto weak = platform::weakSelf(this);
  manager_->subscribeChannel(subscriptionInfo_.channelID, plan.subscriptionType)
      .take(1)
      .subscribe(
          lifetime_,
          [weak](const rx::Unit&) {
            auto self = weak.lock();
            if (!self) return;
            // Cleared before the delegate is told, so the panel is ready for another request by
            // then.
            self->subscribing_ = false;
            // The message goes on the window, so it stays visible if the delegate closes the panel
            // right after. The message about too few crystals uses the panel's own view, since the
            // panel stays open.
            if (self->isViewLoaded() && self->view()->window())
              hudShowSuccessInView(*self->view()->window(),
                                   kwPhraseOf(self.get(), "ky_subscribed_successfully"));
            if (auto d = self->delegate_.lock()) d->subscriptionViewControllerDidCompleteSubscription(*self);
          },
          [weak](const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            self->subscribing_ = false;
            // Whatever the server took or kept, the count shows its balance.
            self->readBackBalance();
            // A panel that is not on screen shows no message, but the flag and the balance have
            // already been taken care of above.
            if (!self->isViewLoaded() || !self->view()->window()) return;
            std::string text = error.localizedDescription();
            // An error without a description still gets a general message instead of an empty one.
            if (text.empty()) text = kwPhraseOf(self.get(), "ky_unknown_error");
            hudShowErrorInView(*self->view()->window(), text);
          });
}

void TVSubscriptionViewController::readBackBalance() {
  if (!manager_) return;
  // The reply is not used here: the count changes through the didChangeBalances handler set up in
  // start. A failure is ignored and leaves the count as it was.
  manager_->requestCrystalBalance().subscribe(
      lifetime_, [](const KWTVPointGiftBalanceReply&) {}, [](const platform::Error&) {});
}

void TVSubscriptionViewController::didTapTopUp() {
  // Does nothing when no gift service is found.
  if (auto gifts = kwHubProvider<KWTVGiftServices>(manager_.get())) gifts->openTopup();
}

// Only reports the tap. Hiding the panel is up to the delegate, and a subscribe request already
// sent is not stopped.
void TVSubscriptionViewController::didTapCancel() {
  if (auto d = delegate_.lock()) d->subscriptionViewControllerDidTapCancel(*this);
}

bool TVSubscriptionViewController::isPresentedIn(const platform::ui::View& view) const {
  // Asks for the view only if it is loaded, so the question itself does not create it. Only the
  // direct parent counts, not views further up.
  auto own = viewIfLoaded();
  return own && own->superview() == &view;
}

void TVSubscriptionViewController::updateFrame(const Rect& frame) {
  view()->setFrame(frame);
}

// Showing and hiding share one duration, and the completion is handed on to the slide helper.
void TVSubscriptionViewController::animateShowWithSuperview(platform::ui::View& superview, const Rect& frame,
                                                            std::function<void()> completion) {
  kwSlidePanelIn(view(), superview, frame, kAnimationSeconds, std::move(completion));
}

void TVSubscriptionViewController::animateHideWithCompletion(std::function<void()> completion) {
  // A panel that was never loaded or has no parent has nothing to slide out.
  if (!isViewLoaded() || !view()->superview()) return;
  kwSlidePanelOut(view(), kAnimationSeconds, std::move(completion));
}

}  // namespace tolvan
