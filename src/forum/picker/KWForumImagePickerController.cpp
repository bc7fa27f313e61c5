/*
 * Runs the picker screen from the photo permission request to the result signal. Once access is
 * granted, the albums data source is bound, and each album it reports gets a new grid data source
 * with this controller as its delegate. Grid taps come back to toggleAsset, which keeps the
 * selection here, so it outlives a change of album. Done, send and the preview's send all end in
 * didTapDone, which sends the chosen assets and completes the signal. A camera photo is sent
 * without completing it, and cancelling or destroying the controller completes it without a value.
 */
#include "forum/picker/KWForumImagePickerController.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include <algorithm>
#include <cmath>

#include "forum/picker/KWForumImagePickerAlbumsDatasource.h"
#include "forum/picker/KWForumImagePickerNavigationBar.h"
#include "forum/picker/RZAssetPickerNoAccessView.h"
#include "media/assets/KWAssetPermissionManager.h"
#include "media/assets/KWAssetsGroup.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "media/model/KWAsset.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWPopoverController.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {
const platform::ui::Color kActiveColor = platform::ui::Color::fromRGBHex(0xe72f2f);
// Serves both as the line between the bottom buttons and as their title colour while nothing is
// chosen.
const platform::ui::Color kDividerColor = platform::ui::Color::whiteColor().withAlpha(0.08);
}  // namespace

KWForumImagePickerController::KWForumImagePickerController(
    KWCameraImageSelectOpts opts, std::shared_ptr<const KWImagePickerServices> services)
    : opts_(std::move(opts)),
      services_(services ? std::move(services) : std::make_shared<KWImagePickerServices>()) {
  kwCheckImagePickerServices(services_.get());
}

KWForumImagePickerController::~KWForumImagePickerController() {
  if (services_->assetsManager)
    if (auto manager = services_->assetsManager()) manager->cleanCache();
  // Completes the signal for subscribers when the picker goes away without done or cancel; after
  // either of those it does nothing.
  finish();
}

void KWForumImagePickerController::finish() {
  if (finished_) return;
  // Set before completing, so that a subscriber whose completion handler leads back here does not
  // complete the signal twice.
  finished_ = true;
  didSelectAssets_.sendCompleted();
}

// Made on first use, so it can be asked for before the view loads. Type 1 hides the done button
// because its bottom bar has the send button.
KWForumImagePickerNavigationBar& KWForumImagePickerController::navBar() {
  if (!navBar_) {
    navBar_ = KWForumImagePickerNavigationBar::create(hasPermission_);
    navBar_->setHideDone(opts_.type == 1);
  }
  return *navBar_;
}

// Made on first use and kept, so the signal bindings and the album popover work on the same
// object. Without an assetsManager service it is created with a null manager.
KWForumImagePickerAlbumsDatasource& KWForumImagePickerController::albumsDatasource() {
  if (!albumsDatasource_)
    albumsDatasource_ = KWForumImagePickerAlbumsDatasource::create(
        services_->assetsManager ? services_->assetsManager() : nullptr);
  return *albumsDatasource_;
}

void KWForumImagePickerController::viewDidLoad() {
  KWViewController::viewDidLoad();
  // The handlers below hold the controller weakly: lifetime_ is its own member, and a strong
  // capture in a subscription kept there could keep the controller alive for good.
  auto weak = platform::weakSelf(this);
  noAccessView_ = RZAssetPickerNoAccessView::create(view()->bounds());
  view()->addSubview(noAccessView_);
  auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
  layout->setMinimumInteritemSpacing(0);
  layout->setMinimumLineSpacing(0);
  collectionView_ = std::make_shared<platform::ui::CollectionView>(platform::ui::Rect{}, layout);
  collectionView_->setBackgroundColor(platform::ui::Color::clear());
  collectionView_->setAccessibilityIdentifier("KWForumImagePickerController.grid");
  collectionView_->setAlwaysBounceVertical(true);
  view()->addSubview(collectionView_);
  if (opts_.type == 1) buildBottomBar();
  view()->addSubview(navBar().shared_from_this());
  navBar().didTapCancel().subscribe(lifetime_, [weak](rx::Unit) {
    if (auto self = weak.lock()) self->didTapCancel();
  });
  navBar().didTapTitle().subscribe(lifetime_, [weak](rx::Unit) {
    if (auto self = weak.lock()) self->didTapTitle();
  });
  navBar().didTapDone().subscribe(lifetime_, [weak](rx::Unit) {
    if (auto self = weak.lock()) self->didTapDone();
  });
  // Must run before the NotDetermined check below: without permission it shows noAccessView_,
  // which would undo the hiding.
  setHasPermission(hasPermission_);
  // While the person is still to be asked, "No Access" under the question
  // would answer it for them: the grid's place stays empty until they do.
  if (platform::photos::PhotoLibrary::shared().authorizationStatus() ==
      platform::photos::PhotoAuthorizationStatus::NotDetermined)
    noAccessView_->setHidden(true);
  // The answer goes through setHasPermission, so a refusal brings back the hidden no-access view
  // and a grant starts loading albums.
  KWAssetPermissionManager::requestPhotoPermissionOnCompletion([weak](bool granted) {
    if (auto self = weak.lock()) self->setHasPermission(granted);
  });
}

// Called for type 1 only. In other types the panel and its buttons stay null, and
// viewWillLayoutSubviews and formatBtns use that to skip them.
void KWForumImagePickerController::buildBottomBar() {
  auto weak = platform::weakSelf(this);
  chatPreviewSendPanel_ = std::make_shared<platform::ui::View>();
  chatPreviewSendPanel_->setBackgroundColor(platform::ui::Color::rgb255(0x1c, 0x1d, 0x21));
  divChatPreviewSend_ = std::make_shared<platform::ui::View>();
  divChatPreviewSend_->setBackgroundColor(kDividerColor);
  btnChatPreview_ = platform::ui::Button::make();
  btnChatPreview_->setTitle(kwPhraseOf(this, "ky_bt_preview"));
  btnChatPreview_->setAccessibilityIdentifier("KWForumImagePickerController.preview");
  btnChatSend_ = platform::ui::Button::make();
  btnChatSend_->setAccessibilityIdentifier("KWForumImagePickerController.send");
  for (auto* b : {btnChatPreview_.get(), btnChatSend_.get()}) {
    b->titleLabel()->setFont(KWTheme::fontOfSize(15));
    chatPreviewSendPanel_->addSubview(b->shared_from_this());
  }
  chatPreviewSendPanel_->addSubview(divChatPreviewSend_);
  btnChatPreview_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapPreview();
  });
  btnChatSend_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapDone();
  });
  view()->addSubview(chatPreviewSendPanel_);
  // Gives the send button its first title and both buttons their disabled look, as nothing above
  // sets these.
  formatBtns();
}

void KWForumImagePickerController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  noAccessView_->setFrame(b);
  const double top = KWForumImagePickerNavigationBar::requiredHeight();
  navBar().setFrame({0, 0, b.width(), top});
  double bottom = b.height();
  if (chatPreviewSendPanel_) {
    bottom -= kBottomBarHeight;
    chatPreviewSendPanel_->setFrame({0, bottom, b.width(), kBottomBarHeight});
    // At a width of 375 each button gets floor(374 ÷ 2) = 187 points: preview from 0, the 1-point
    // line at 187 and send from 188. At 390 both are 194 wide, and rounding leaves one free point
    // after the line.
    const double w = std::floor((b.width() - 1) / 2);
    btnChatPreview_->setFrame({0, 0, w, kBottomBarHeight});
    divChatPreviewSend_->setFrame({w, 10, 1, kBottomBarHeight - 20});
    btnChatSend_->setFrame({b.width() - w, 0, w, kBottomBarHeight});
  }
  // The lower bound of 0 keeps the height from going negative while the view is shorter than its
  // bars.
  collectionView_->setFrame({0, top, b.width(), std::max(0.0, bottom - top)});
}

void KWForumImagePickerController::setHasPermission(bool granted) {
  hasPermission_ = granted;
  // Before the view loads only the flag is stored; viewDidLoad applies it later.
  if (!isViewLoaded()) return;
  noAccessView_->setHidden(granted);
  // The allow handler is set only when access is missing and can be granted inside the app;
  // otherwise any earlier handler is cleared.
  if (granted || !KWAssetPermissionManager::canAllowPhotoAccessInApp()) {
    noAccessView_->setAllowHandler(nullptr);
  } else {
    auto weak = platform::weakSelf(this);
    noAccessView_->setAllowHandler([weak] {
      KWAssetPermissionManager::allowPhotoAccessInApp();
      if (auto self = weak.lock())
        self->setHasPermission(KWAssetPermissionManager::hasAccessPermissionForPhoto());
    });
  }
  navBar().setHasPermission(granted);
  collectionView_->setHidden(!granted);
  if (granted) setupAssetsSignals();
}

void KWForumImagePickerController::setupAssetsSignals() {
  // Permission can be reported as granted more than once; without this check every report would
  // add another pair of subscriptions, and one album choice would be handled several times.
  if (signalsBound_) return;
  signalsBound_ = true;
  auto weak = platform::weakSelf(this);
  albumsDatasource().didSelectAssetGroup().subscribe(lifetime_,
                                                     [weak](const std::shared_ptr<KWAssetsGroup>& g) {
                                                       if (auto self = weak.lock()) self->setAssetsGroup(g);
                                                     });
  albumsDatasource().didDismissPopover().subscribe(lifetime_, [weak](rx::Unit) {
    auto self = weak.lock();
    if (self && self->popover_) {
      // Taken out of the member before dismissal, so a repeated dismiss signal finds popover_
      // empty and does nothing.
      auto popover = std::move(self->popover_);
      popover->dismissViewController(true);
    }
  });
  // Comes after both subscriptions, so an album reported while the type is being set still reaches
  // setAssetsGroup.
  albumsDatasource().setResourceType(opts_.resourceType);
}

void KWForumImagePickerController::setAssetsGroup(std::shared_ptr<KWAssetsGroup> group) {
  assetsGroup_ = std::move(group);
  navBar().setAlbumName(assetsGroup_ ? assetsGroup_->title() : std::string());
  auto self = platform::sharedSelf(this);
  // A video-only picker has no use for the camera, which only takes photos.
  assetsDatasource_ = KWForumImagePickerAssetsDatasource::create(
      assetsGroup_, std::weak_ptr<KWForumImagePickerAssetsDatasourceDelegate>(self), opts_.type != 0 ? 1 : 0,
      collectionView_, opts_.resourceType != 1);
  assetsDatasource_->refresh();
}

void KWForumImagePickerController::toggleAsset(const std::shared_ptr<KWAsset>& asset,
                                               KWForumImagePickerAssetsDatasource&) {
  if (!asset) return;
  const auto& id = asset->identifier();
  auto it = std::find(selectedAssetIDs_.begin(), selectedAssetIDs_.end(), id);
  // A second tap removes the asset, and those chosen after it move up: a, b, c without b becomes
  // a, c.
  if (it != selectedAssetIDs_.end()) {
    selectedAssetIDs_.erase(it);
    selectedAssetDic_.erase(id);
  } else {
    const auto limit = opts_.effectiveLimit();
    const auto n = static_cast<int64_t>(selectedAssetIDs_.size());
    // A full selection ignores further taps when the limit is above 1. With a limit of 1 the new
    // asset replaces the old one: a chosen, then b tapped, leaves b.
    if (n >= limit && limit > 1) return;
    if (n >= limit) {
      // The map entry goes first, because its key is read from the front of the list that the next
      // line removes.
      selectedAssetDic_.erase(selectedAssetIDs_.front());
      selectedAssetIDs_.erase(selectedAssetIDs_.begin());
    }
    if (opts_.minVideoDuration && asset->isVideo()) {
      auto weak = platform::weakSelf(this);
      const double minimum = *opts_.minVideoDuration;
      asset->avAsset().start(lifetime_, {.value = [weak, minimum](const KWVideoMedia& media) {
                               auto self = weak.lock();
                               // A video exactly as long as the minimum gives no warning: with a
                               // minimum of 3 seconds, 2.9 warns and 3.0 does not.
                               if (!self || !(media.duration < minimum)) return;
                               // It only warns: the video stays chosen.
                               auto alert = KWAlertViewController::alertWithMessage(
                                   kwPhraseOf(self.get(), "ky_video_too_short"));
                               alert->addOkButtonOnTap({});
                               self->presentViewController(alert, true);
                             }});
    }
    selectedAssetIDs_.push_back(id);
    // The list holds the order and the map holds the assets; both must change together, since
    // selectedAssets leaves out any identifier that the map lacks.
    selectedAssetDic_[id] = asset;
  }
  navBar().done().setEnabled(!selectedAssetIDs_.empty());
  formatBtns();
}

std::optional<int64_t> KWForumImagePickerController::indexForSelectedAsset(
    const KWAsset& asset, KWForumImagePickerAssetsDatasource&) {
  auto it = std::find(selectedAssetIDs_.begin(), selectedAssetIDs_.end(), asset.identifier());
  if (it == selectedAssetIDs_.end()) return std::nullopt;
  // Counts from 0, so the first chosen asset gives 0, while an asset that is not chosen gives
  // nullopt.
  return static_cast<int64_t>(it - selectedAssetIDs_.begin());
}

std::vector<std::shared_ptr<KWAsset>> KWForumImagePickerController::selectedAssets() {
  // In the order of selection: what the person picked first is sent first.
  std::vector<std::shared_ptr<KWAsset>> out;
  // Walks the list, not the map, which is sorted by identifier and would lose the order of
  // selection.
  for (const auto& id : selectedAssetIDs_)
    if (auto it = selectedAssetDic_.find(id); it != selectedAssetDic_.end()) out.push_back(it->second);
  return out;
}

void KWForumImagePickerController::formatBtns() {
  if (!btnChatSend_) return;
  const auto n = static_cast<int64_t>(selectedAssetIDs_.size());
  // With two assets chosen, a limit of 9 and a phrase reading "Send", the title is "Send (2/9)".
  btnChatSend_->setTitle(formatPhrase("%@ (%@/%@)", {kwPhraseOf(this, "ky_bt_send"), std::to_string(n),
                                                     std::to_string(opts_.effectiveLimit())}));
  const bool on = n > 0;
  for (auto* b : {btnChatPreview_.get(), btnChatSend_.get()}) {
    b->setEnabled(on);
    b->setTitleColor(on ? kActiveColor : kDividerColor);
    b->setTitleColor(on ? kActiveColor : kDividerColor, platform::ui::ControlStateDisabled);
  }
}

void KWForumImagePickerController::didTapDone() {
  // Three controls lead here, so finished_ stops a second tap from sending the selection again.
  if (finished_ || selectedAssetIDs_.empty()) return;
  std::vector<KWImageOrAsset> items;
  for (const auto& asset : selectedAssets()) items.push_back(KWImageOrAsset::withKWAsset(asset));
  // The value has to go out before finish, which completes the signal.
  didSelectAssets_.sendNext(items);
  finish();
}

void KWForumImagePickerController::didTapPreview() {
  if (selectedAssetIDs_.empty()) return;
  // The preview gets the list as it is now, but its send button comes back through the delegate to
  // didTapDone, which reads the current selection.
  auto preview = KWViewController::make<KWImagePickerPreviewController>(selectedAssets());
  preview->setDelegate(platform::weakSelf(this));
  if (auto* nav = navigationController()) nav->pushViewController(preview, true);
}

void KWForumImagePickerController::didTapCancel() {
  dismissViewController(true);
  // Completes without a value, which is how a subscriber tells cancel from done.
  finish();
}

void KWForumImagePickerController::didTapTitle() {
  const auto b = view()->bounds();
  const double bottom = navBar().frame().maxY();
  // The popover starts under the bar with 10 points free on each side and takes half the view's
  // height: in a 375 × 800 view it is 355 × 400, and the first argument is half its width, 177.5.
  // It is kept in popover_ so that didDismissPopover can close it.
  popover_ = KWPopoverController::create((b.width() - 20) / 2, {10, bottom, b.width() - 20, b.height() / 2},
                                         albumsDatasource().shared_from_this(),
                                         kwAppThemeOf(this)->popover()->bgColor());
  presentViewController(popover_, true);
}

void KWForumImagePickerController::datasourceDidTapCamera(KWForumImagePickerAssetsDatasource&) {
  if (!services_->presentCameraAndTakeImage) return;
  auto weak = platform::weakSelf(this);
  // A cancelled or missing camera sends nothing; the picker stays.
  services_->presentCameraAndTakeImage().subscribe(
      lifetime_, [weak](const std::vector<KWImagePickerServices::ImagePtr>& photos) {
        auto self = weak.lock();
        // A photo can arrive after done or cancel has completed the signal; it is then dropped.
        if (!self || self->finished_) return;
        std::vector<KWImageOrAsset> items;
        for (const auto& p : photos)
          if (p) items.push_back(KWImageOrAsset::withImage(p));
        self->didSelectAssets_.sendNext(items);
      });
}

}  // namespace tolvan
