#pragma once
// The app's photo and video picker: a full-screen grid of one album with a
// camera cell first, the album switcher in its own bar, a numbered (type 0)
// or ticked (type 1, the chat's, with a preview and send bar) selection up
// to the limit, and the result as a signal. Made only by the UI stack's
// presentImageSelectAndSelectImagesWithOpts, which presents it in a
// navigation controller and closes it on its first value.
//
// didSelectAssets sends one array of holders: on done or send, the chosen
// assets in the order they were chosen, then completes; on the camera, the
// photo, and stays open; cancel completes it with no value, and so does the
// picker going away. A limit below 1 counts as 1.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forum/picker/KWForumImagePickerAssetsDatasource.h"
#include "forum/picker/KWImagePickerPreviewController.h"
#include "forum/picker/KWImagePickerServices.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "platform/ui/Forward.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWAssetsGroup;
class KWForumImagePickerAlbumsDatasource;
class KWForumImagePickerNavigationBar;
class KWPopoverController;
class RZAssetPickerNoAccessView;

class KWForumImagePickerController : public KWViewController,
                                     public KWForumImagePickerAssetsDatasourceDelegate,
                                     public KWImagePickerPreviewControllerDelegate {
 public:
  static constexpr double kBottomBarHeight = 44;

  KWForumImagePickerController(KWCameraImageSelectOpts opts,
                               std::shared_ptr<const KWImagePickerServices> services);
  ~KWForumImagePickerController() override;
  std::string className() const override { return "KWForumImagePickerController"; }
  bool showNavigationBar() const override { return false; }

  const KWCameraImageSelectOpts& opts() const { return opts_; }
  rx::Signal<std::vector<KWImageOrAsset>> didSelectAssets() { return didSelectAssets_.signal(); }

  // --- What the screen shows (tests read it) ---
  KWForumImagePickerNavigationBar& navBar();
  KWForumImagePickerAlbumsDatasource& albumsDatasource();
  RZAssetPickerNoAccessView& noAccessView() const { return *noAccessView_; }
  const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<KWForumImagePickerAssetsDatasource>& assetsDatasource() const {
    return assetsDatasource_;
  }
  const std::shared_ptr<KWAssetsGroup>& assetsGroup() const { return assetsGroup_; }
  const std::vector<std::string>& selectedAssetIDs() const { return selectedAssetIDs_; }
  bool hasPermission() const { return hasPermission_; }
  platform::ui::Button* btnChatPreview() const { return btnChatPreview_.get(); }
  platform::ui::Button* btnChatSend() const { return btnChatSend_.get(); }
  const std::shared_ptr<KWPopoverController>& albumPopover() const { return popover_; }

  void setHasPermission(bool granted);
  void setAssetsGroup(std::shared_ptr<KWAssetsGroup> group);

  // --- Actions ---
  void didTapDone();
  void didTapPreview();
  void didTapCancel();
  void didTapTitle();

  // --- KWForumImagePickerAssetsDatasourceDelegate ---
  void toggleAsset(const std::shared_ptr<KWAsset>& asset, KWForumImagePickerAssetsDatasource& ds) override;
  std::optional<int64_t> indexForSelectedAsset(const KWAsset& asset,
                                               KWForumImagePickerAssetsDatasource& ds) override;
  std::vector<std::shared_ptr<KWAsset>> selectedAssets() override;
  void datasourceDidTapCamera(KWForumImagePickerAssetsDatasource& ds) override;
  // --- KWImagePickerPreviewControllerDelegate ---
  void imagePickerPreviewControllerDidTapSend(KWImagePickerPreviewController&) override { didTapDone(); }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

 private:
  void setupAssetsSignals();
  void formatBtns();
  void buildBottomBar();
  void finish();

  KWCameraImageSelectOpts opts_;
  std::shared_ptr<const KWImagePickerServices> services_;
  std::shared_ptr<KWForumImagePickerNavigationBar> navBar_;
  std::shared_ptr<KWForumImagePickerAlbumsDatasource> albumsDatasource_;
  std::shared_ptr<RZAssetPickerNoAccessView> noAccessView_;
  std::shared_ptr<KWAssetsGroup> assetsGroup_;
  std::shared_ptr<platform::ui::CollectionView> collectionView_;
  std::shared_ptr<KWForumImagePickerAssetsDatasource> assetsDatasource_;
  std::vector<std::string> selectedAssetIDs_;
  std::map<std::string, std::shared_ptr<KWAsset>> selectedAssetDic_;
  rx::Subject<std::vector<KWImageOrAsset>> didSelectAssets_;
  bool finished_ = false;
  std::shared_ptr<platform::ui::View> chatPreviewSendPanel_;
  std::shared_ptr<platform::ui::View> divChatPreviewSend_;
  std::shared_ptr<platform::ui::Button> btnChatPreview_;
  std::shared_ptr<platform::ui::Button> btnChatSend_;
  std::shared_ptr<KWPopoverController> popover_;
  bool hasPermission_ = false;
  bool signalsBound_ = false;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
