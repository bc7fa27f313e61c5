/*
 * Shows up to three thumbnails with a badge, a delete button and a veil for the surplus, and
 * forwards taps to a weakly held delegate. setPreviewImages is the way in: it trims the list, has
 * setUpImageViews rebuild the thumbnails, then puts a fresh veil on the third if needed.
 * layoutSubviews computes every frame from the bounds and the number of thumbnails. The order
 * within an update matters, because the veil is a child of a thumbnail that the rebuild replaces.
 */
#include "forum/video/KWForumCreateImagePreview.h"

#include "ui/KWScreenLooks.h"

#include "forum/video/KWForumImageOverlay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWCloseButton.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Rect;

std::shared_ptr<KWForumCreateImagePreview> KWForumCreateImagePreview::initWithDelegate(
    std::weak_ptr<KWForumCreateImagePreviewDelegate> delegate) {
  auto view = std::make_shared<KWForumCreateImagePreview>(std::move(delegate));
  // Theming registration needs the owning shared_ptr, so a strip made directly through the
  // constructor is not registered.
  kwRegisterThemeable(view.get(), view);
  return view;
}

KWForumCreateImagePreview::KWForumCreateImagePreview(
    std::weak_ptr<KWForumCreateImagePreviewDelegate> delegate)
    : delegate_(std::move(delegate)),
      editContainer_(std::make_shared<platform::ui::View>()),
      edit_(std::make_shared<platform::ui::Label>()),
      deleteBtn_(std::make_shared<KWCloseButton>(Rect{{0, 0}, {20, 20}}, Color::fromRGBHex(0x0086ff))) {
  layer()->setBorderWidth(KWTheme::pixel());
  layer()->setBorderColor(Color::fromRGBHex(0x0086ff));
  layer()->setCornerRadius(2.5);
  setClipsToBounds(true);
  editContainer_->layer()->setCornerRadius(2.5);
  editContainer_->setClipsToBounds(true);
  // The badge takes no touches, so a tap on it counts as a tap on the strip.
  editContainer_->setUserInteractionEnabled(false);
  edit_->setText(kwPhraseOf(this, "ky_label_edit"));
  edit_->setTextColor(Color::whiteColor());
  edit_->setFont(KWTheme::fontOfSize(10));
  editContainer_->addSubview(edit_);
  addSubview(editContainer_);
  deleteBtn_->setHidden(true);
  deleteBtn_->setAccessibilityIdentifier("KWForumCreateImagePreview.delete");
  addSubview(deleteBtn_);
  // The recognizer and the button live with the view, so `this` outlives their actions.
  deleteTap_ = deleteBtn_->addAction(platform::ui::ControlEventTouchUpInside,
                                     [this](platform::ui::Control&) { tappedDelete(); });
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([this](platform::ui::GestureRecognizer& g) {
    if (g.state() == platform::ui::GestureRecognizer::Recognized) tappedSelf();
  });
  addGestureRecognizer(tap);
  setAccessibilityIdentifier("KWForumCreateImagePreview");
  configureTheme();
}

void KWForumCreateImagePreview::configureTheme() {
  editContainer_->setBackgroundColor(kwAppThemeOf(this)->assetEdit()->colorBorder());
}

void KWForumCreateImagePreview::setPreviewImages(
    const std::vector<std::shared_ptr<platform::ui::Image>>& images, uint64_t totalSelected,
    bool withDelete) {
  deleteBtn_->setHidden(!withDelete);
  // Five images give three thumbnails, and an empty list gives none. The shared pointers are
  // copied, so the caller's vector may change afterwards.
  previewImages_.assign(images.begin(),
                        images.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(images.size(), 3)));
  // Must come before the veil is made: it discards the old third thumbnail and lays out the new
  // one, whose bounds the veil takes below.
  setUpImageViews();
  if (overlayView_) overlayView_->removeFromSuperview();
  overlayView_.reset();
  // The veil goes on the third thumbnail; with fewer shown it is left out.
  if (totalSelected > 3 && imageViews_.size() >= 3) {
    overlayView_ = std::make_shared<KWForumImageOverlay>();
    // The count comes from the total chosen, not from the images passed in: 5 chosen gives 2,
    // since the third picture is still shown under its veil.
    overlayView_->setMoreCount(totalSelected - 3);
    imageViews_[2]->addSubview(overlayView_);
    overlayView_->setFrame(imageViews_[2]->bounds());
  }
}

void KWForumCreateImagePreview::setUpImageViews() {
  for (const auto& v : imageViews_) v->removeFromSuperview();
  imageViews_.clear();
  for (const auto& image : previewImages_) {
    auto view = std::make_shared<platform::ui::ImageView>();
    view->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    view->setClipsToBounds(true);
    view->setImage(image);
    addSubview(view);
    imageViews_.push_back(view);
  }
  // New thumbnails are added above the older subviews, so badge and button are raised again. The
  // delete button goes last and ends on top.
  bringSubviewToFront(editContainer_.get());
  bringSubviewToFront(deleteBtn_.get());
  setNeedsLayout();
  // Laying out at once gives the thumbnails their frames before setPreviewImages reads the third
  // one's bounds.
  layoutIfNeeded();
}

void KWForumCreateImagePreview::setHideEdit(bool hide) {
  hideEdit_ = hide;
  editContainer_->setHidden(hide);
}

void KWForumCreateImagePreview::setDeleteCornerRadius(std::optional<double> radius) {
  deleteCornerRadius_ = radius;
  deleteBtn_->setDeleteCornerRadius(radius);
}

// Once the delegate has been released, this tap and the one on the delete button do nothing.
void KWForumCreateImagePreview::tappedSelf() {
  if (auto d = delegate_.lock()) d->forumCreateImagePreviewDidTap(*this);
}

void KWForumCreateImagePreview::tappedDelete() {
  if (auto d = delegate_.lock()) d->forumCreateImagePreviewDidTapDelete(*this);
}

void KWForumCreateImagePreview::layoutSubviews() {
  View::layoutSubviews();
  const double W = bounds().size.width, H = bounds().size.height, p = kGap;
  const size_t n = imageViews_.size();
  if (n == 1) {
    imageViews_[0]->setFrame({{p, p}, {W - 2 * p, H - 2 * p}});
  } else if (n >= 2) {
    // The two thirds are taken from the full width, before gaps. In a 300 by 150 strip the first
    // is 200 wide and ends at 203, so the right column starts at 206 and is 300 - 3 - 206 = 91
    // wide.
    const Rect first{{p, p}, {W * 2 / 3, H - 2 * p}};
    imageViews_[0]->setFrame(first);
    const double x = first.maxX() + p;
    const double w = W - p - x;
    // In that strip the first's middle is at 75, so the second is 75 - 1.5 - 3 = 70.5 high and
    // ends at 73.5.
    imageViews_[1]->setFrame({{x, p}, {w, first.midY() - 1.5 - p}});
    if (n >= 3) {
      // The third starts one gap lower, at 76.5, and runs to the first's lower edge at 147, which
      // makes it 70.5 high as well.
      const double y = imageViews_[1]->frame().maxY() + p;
      imageViews_[2]->setFrame({{x, y}, {w, first.maxY() - y}});
    }
  }
  // The veil follows its thumbnail when the strip is resized later.
  if (overlayView_) overlayView_->setFrame(imageViews_.size() >= 3 ? imageViews_[2]->bounds() : Rect{});
  const auto text = edit_->sizeThatFits({W, H});
  // The text gets 8 on the left and right and 4 above and below, hence the 16 and 8 added to its
  // size.
  editContainer_->setFrame({{0, 0}, {text.width + 16, text.height + 8}});
  edit_->setFrame({{8, 4}, text});
  deleteBtn_->setFrame({{W - 20, editContainer_->frame().origin.y}, {20, 20}});
}

}  // namespace tolvan
