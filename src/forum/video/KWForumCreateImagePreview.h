#pragma once
// The editor's strip of chosen images: up to three thumbnails in a fixed
// mosaic (3 points apart: one fills the strip; two and three put the first
// in the left two thirds and the others in the upper and lower right, the
// second ending 1.5 above the first's middle), a "+N" veil over the third
// when more are chosen, an "edit" badge top left and an optional delete
// button top right. A tap on the strip asks the delegate to open the review,
// a tap on the delete button to drop the image. The owner keeps the
// selection and pushes what to show; every update replaces everything.

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Signal.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWCloseButton;
class KWForumCreateImagePreview;
class KWForumImageOverlay;

class KWForumCreateImagePreviewDelegate {
 public:
  virtual ~KWForumCreateImagePreviewDelegate() = default;
  virtual void forumCreateImagePreviewDidTap(KWForumCreateImagePreview&) {}
  virtual void forumCreateImagePreviewDidTapDelete(KWForumCreateImagePreview&) {}
};

class KWForumCreateImagePreview : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kGap = 3;
  // A strip registered with the theme manager.
  static std::shared_ptr<KWForumCreateImagePreview> initWithDelegate(
      std::weak_ptr<KWForumCreateImagePreviewDelegate> delegate);
  explicit KWForumCreateImagePreview(std::weak_ptr<KWForumCreateImagePreviewDelegate> delegate);
  std::string className() const override { return "KWForumCreateImagePreview"; }

  void setPreviewImages(const std::vector<std::shared_ptr<platform::ui::Image>>& images,
                        uint64_t totalSelected, bool withDelete);
  void setHideEdit(bool hide);
  void setDeleteCornerRadius(std::optional<double> radius);
  void tappedSelf();
  void tappedDelete();

  void configureTheme() override;
  void layoutSubviews() override;

  const std::vector<std::shared_ptr<platform::ui::Image>>& previewImages() const { return previewImages_; }
  const std::vector<std::shared_ptr<platform::ui::ImageView>>& imageViews() const { return imageViews_; }
  const std::shared_ptr<KWForumImageOverlay>& overlayView() const { return overlayView_; }
  const std::shared_ptr<platform::ui::View>& editContainer() const { return editContainer_; }
  const std::shared_ptr<KWCloseButton>& deleteBtn() const { return deleteBtn_; }

 private:
  void setUpImageViews();

  std::weak_ptr<KWForumCreateImagePreviewDelegate> delegate_;
  std::vector<std::shared_ptr<platform::ui::Image>> previewImages_;
  std::vector<std::shared_ptr<platform::ui::ImageView>> imageViews_;
  std::shared_ptr<KWForumImageOverlay> overlayView_;
  std::shared_ptr<platform::ui::View> editContainer_;
  std::shared_ptr<platform::ui::Label> edit_;
  std::shared_ptr<KWCloseButton> deleteBtn_;
  std::optional<double> deleteCornerRadius_;
  bool hideEdit_ = false;
  rx::Subscription deleteTap_;
};

}  // namespace tolvan
