/*
 * Presents a bottom sheet with a row of share targets and hands the chosen one, with the link and
 * game ID, to the share manager. The constructor prepares the models, the animator and an empty
 * content view; viewDidLoad fills that same view and wires the taps. Cancel and a tap outside the
 * row only dismiss, while a choice dismisses first and shares from the dismissal's completion. By
 * then the sheet may be gone, so that step works on copies alone.
 */
#include "sharing/screens/KWShareViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "sharing/KWShareManager.h"
#include "sharing/screens/KWSharingScreenServices.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/theme/KWThemeShare.h"
#include "ui/views/KWFromBottomAnimator.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;

std::shared_ptr<KWShareViewController> KWShareViewController::create(KWScreenContext context,
                                                                     std::string shareURL, uint32_t gameID) {
  auto sheet = KWViewController::make<KWShareViewController>(std::move(context), std::move(shareURL), gameID);
  // Done here and not in the constructor, because the shared pointer to the sheet exists only once
  // it has been made.
  sheet->setTransitioningDelegate(std::static_pointer_cast<KWShareViewController>(sheet->shared()));
  return sheet;
}

KWShareViewController::KWShareViewController(KWScreenContext context, std::string shareURL, uint32_t gameID)
    : context_(std::move(context)),
      shareURL_(std::move(shareURL)),
      gameID_(gameID),
      animator_(std::make_shared<KWFromBottomAnimator>()) {
  const auto& share = *kwAppThemeOf(context_)->share();
  // The order here is the order of the buttons from leading to trailing edge.
  buttonModels_ = {
      {KWShareItemPlatformChat, kwPhraseOf(context_, "ky_lbl_tolvan_chat"), share.imgTolvan()},
      {KWShareItemPlatformFacebook, kwPhraseOf(context_, "ky_cate_name_fb"), share.imgFB()},
      {KWShareItemPlatformCopyLink, kwPhraseOf(context_, "ky_lbl_copy_link"), share.imgLink()},
  };
  setTransformAnimator(animator_);
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
  // Created ahead of the other views because the animator is given it right away; viewDidLoad must
  // fill this view and not replace it.
  contentView_ = std::make_shared<platform::ui::View>();
  animator_->setTransformView(contentView_);
}

void KWShareViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto root = view();
  root->setBackgroundColor(platform::ui::Color::white(0, 0.35));
  auto weak = platform::sharedSelf(this);
  // The sheet owns the recognizer and the buttons, so their handlers use this weak pointer to
  // avoid a cycle.
  std::weak_ptr<KWShareViewController> weakSelf = weak;
  dismissTap_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  dismissTap_->addAction([weakSelf](platform::ui::GestureRecognizer&) {
    if (auto self = weakSelf.lock()) self->didTapToDismiss();
  });
  dismissTap_->setDelegate(std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(weak));
  root->addGestureRecognizer(dismissTap_);

  const auto& popover = *kwAppThemeOf(context_)->popover();
  contentView_->setBackgroundColor(popover.bgColor());
  shareToLabel_ = std::make_shared<platform::ui::Label>();
  shareToLabel_->setFont(KWTheme::fontOfSize(15));
  shareToLabel_->setTextColor(popover.primaryTextColor());
  shareToLabel_->setText(kwPhraseOf(context_, "ky_lbl_share_to"));
  shareToLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  scrollView_ = std::make_shared<platform::ui::ScrollView>();
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  buttonContainer_ = std::make_shared<platform::ui::View>();
  for (const auto& model : buttonModels_) {
    buttons_.push_back(KWShareButton::create(model.platform, model.title, model.icon,
                                             [weakSelf](KWShareItemPlatform platform) {
                                               if (auto self = weakSelf.lock()) self->didChoose(platform);
                                             }));
  }
  cancelButton_ = std::make_shared<platform::ui::Button>();
  cancelButton_->titleLabel()->setFont(KWTheme::fontOfSize(18));
  cancelButton_->setTitle(kwPhraseOf(context_, "ky_bt_cancel"), platform::ui::ControlStateNormal);
  cancelButton_->setTitleColor(popover.primaryTextColor(), platform::ui::ControlStateNormal);
  cancelButton_->layer()->setBorderWidth(KWTheme::pixel());
  cancelButton_->layer()->setBorderColor(popover.separatorColor());
  cancelButton_->setBackgroundImage(
      KWTheme::imageForColor(kwAppThemeOf(context_)->common()->colorBtnHighlighted()),
      platform::ui::ControlStateHighlighted);
  cancelButton_->layer()->setCornerRadius(22);
  cancelButton_->setClipsToBounds(true);
  cancelTap_ =
      cancelButton_->addAction(platform::ui::ControlEventTouchUpInside, [weakSelf](platform::ui::Control&) {
        if (auto self = weakSelf.lock()) self->didTapToDismiss();
      });

  // All views are in the tree before the first constraint is made, since a constraint between two
  // views needs a common ancestor.
  root->addSubview(contentView_);
  contentView_->addSubview(shareToLabel_);
  contentView_->addSubview(scrollView_);
  scrollView_->addSubview(buttonContainer_);
  for (const auto& button : buttons_) buttonContainer_->addSubview(button);
  contentView_->addSubview(cancelButton_);

  platform::ui::View* content = contentView_.get();
  // No top or height is given: the sheet grows upwards from the bottom edge by as much as the
  // title, the button row, the cancel button and the gaps need.
  contentView_->makeConstraints(
      [&](ConstraintMaker& make) { make.leading().trailing().bottom().equalTo(root); });
  shareToLabel_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(content).top()).offset(35);
    make.leading().trailing().equalTo(content);
  });
  scrollView_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().trailing().equalTo(content);
    make.top().equalTo(anchors(shareToLabel_).bottom()).offset(30);
    make.bottom().equalTo(anchors(cancelButton_).top()).offset(-30);
  });
  // The edges tied to the scroll view define its content size. Tying the trailing edge to the
  // sheet as well makes the content exactly as wide as the sheet, so the row does not scroll
  // sideways. The ties to the title and the cancel button let the buttons' height carry through to
  // the sheet, which the scroll view alone would not pass on.
  buttonContainer_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().trailing().equalTo(scrollView_);
    make.trailing().equalTo(anchors(content).trailing());
    make.top().bottom().equalTo(scrollView_);
    make.top().equalTo(anchors(shareToLabel_).bottom()).offset(30);
    make.bottom().equalTo(anchors(cancelButton_).top()).offset(-30);
  });
  // The first button starts at the margin, each later one adjoins its neighbour and copies its
  // width, and the last ends at the opposite margin. The row is thus split evenly: with 300 points
  // between the margins, three buttons get 100 each.
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->makeConstraints([&](ConstraintMaker& make) {
      make.top().bottom().equalTo(buttonContainer_);
      if (i == 0) {
        make.leading().equalTo(anchors(buttonContainer_).leading()).offset(kSideMargin);
      } else {
        make.leading().equalTo(anchors(buttons_[i - 1]).trailing());
        make.width().equalTo(anchors(buttons_[i - 1]).width());
      }
      if (i + 1 == buttons_.size())
        make.trailing().equalTo(anchors(buttonContainer_).trailing()).offset(-kSideMargin);
    });
  }
  cancelButton_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().equalTo(anchors(content).leading()).offset(kSideMargin);
    make.trailing().equalTo(anchors(content).trailing()).offset(-kSideMargin);
    make.bottom().equalTo(anchors(content).bottom()).offset(-kCancelBottom);
    make.height().equalTo(kCancelHeight);
  });
  // Resolves the constraints now and not at the next layout pass, so the content view handed to
  // the animator is laid out when loading ends.
  root->layoutIfNeeded();
}

void KWShareViewController::didTapToDismiss() {
  // Without a presenter there is nothing to dismiss and the call has no effect.
  if (auto* presenting = presentingViewController()) presenting->dismissViewController(true);
}

// Keeps the dismiss tap from competing with the share buttons. Only the row's own bounds are
// excluded, so a tap on the sheet's title dismisses just like one on the dimmed area. Before the
// row exists, no tap is refused.
bool KWShareViewController::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) {
  if (!buttonContainer_) return true;
  const auto p = recognizer.locationInView(buttonContainer_.get());
  return !buttonContainer_->bounds().contains(p);
}

void KWShareViewController::didChoose(KWShareItemPlatform platform) {
  auto* presenting = presentingViewController();
  // The buttons can still be tapped while the sheet slides away; without this check a second tap
  // would start a second share.
  if (!presenting || isBeingDismissed()) return;
  // Copied into locals, together with the services below, so that the completion captures no part
  // of the sheet.
  const std::string url = shareURL_;
  const uint32_t gameID = gameID_;
  auto services = context_.port<KWSharingScreenServices>();
  // The share waits until the dismissal has finished, so anything it puts on screen is not
  // presented over a sheet that is still leaving.
  presenting->dismissViewController(true, [services, url, platform, gameID] {
    auto manager = services ? services->shareManager() : nullptr;
    // With no services or no manager, the sheet still closes and the choice is dropped.
    if (!manager) return;
    // Nobody here listens to the outcome, so a failed share is not reported by this sheet.
    kw_subscribeEmpty(manager->shareURL(KWShareURLItem(url, platform, gameID)));
  });
}

}  // namespace tolvan
