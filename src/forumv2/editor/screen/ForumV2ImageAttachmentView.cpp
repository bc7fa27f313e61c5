/*
 * Shows one picture of the content, filling the view's width between paddings, with edit and
 * delete buttons on top and a tap action for the rest. create() builds the view and then runs
 * setUp(), which makes the subviews that layout and theming rely on. setImage() loads the picture
 * asynchronously, and a generation counter decides which result may be shown. heightForWidth() and
 * layoutSubviews() must agree on the padding: one adds it, the other takes it off.
 */
#include "forumv2/editor/screen/ForumV2ImageAttachmentView.h"

#include <cmath>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "rx/ProducerBridge.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

// setUp() can't move into the constructor: it needs weak and shared pointers to the view, which
// exist only after make_shared has returned.
std::shared_ptr<ForumV2ImageAttachmentView> ForumV2ImageAttachmentView::create() {
  auto view = std::make_shared<ForumV2ImageAttachmentView>();
  view->setUp();
  return view;
}

ForumV2ImageAttachmentView::ForumV2ImageAttachmentView() = default;

void ForumV2ImageAttachmentView::setUp() {
  auto weak = platform::weakSelf(this);
  imageView_ = std::make_shared<platform::ui::ImageView>();
  // The buttons are subviews of the image view and would get no touches if it took none itself.
  imageView_->setUserInteractionEnabled(true);
  imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  // Aspect fill spills over the frame when the proportions differ, so the excess is cut off.
  imageView_->setClipsToBounds(true);
  addSubview(imageView_);

  auto makeButton = [&](const char* image, const char* id,
                        std::function<void(ForumV2ImageAttachmentView&)> action) {
    auto button = std::make_shared<KWLayoutableButton>();
    button->setImage(platform::ui::ImageAssets::shared().named(image));
    button->setAccessibilityIdentifier(id);
    // The picture at its natural size in the button's middle.
    button->setLayoutImageView([](KWLayoutableButton& b) {
      // Without an image the size is 0 by 0, which gives an empty rect at the centre. A picture 20
      // wide in a button 44 wide starts at x = 12.
      const auto* image = b.imageView() ? b.imageView()->image().get() : nullptr;
      const auto size = image ? image->size() : platform::ui::Size{0, 0};
      const auto bounds = b.bounds();
      return Rect{(bounds.width() - size.width) / 2, (bounds.height() - size.height) / 2, size.width,
                  size.height};
    });
    // The view owns the button, so a strong capture here would form a cycle and keep both alive.
    button->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak, action](platform::ui::Control&) {
      if (auto self = weak.lock()) action(*self);
    });
    imageView_->addSubview(button);
    return button;
  };
  editBtn_ =
      makeButton("forum_create_nav_ic_edit", kEditID, [](ForumV2ImageAttachmentView& v) { v.onTapEdit(); });
  trashBtn_ = makeButton("forum_create_nav_ic_deletepic", kDeleteID,
                         [](ForumV2ImageAttachmentView& v) { v.onTapDelete(); });

  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer& g) {
    auto self = weak.lock();
    if (self && g.state() == platform::ui::GestureRecognizer::Recognized) self->onTap();
  });
  addGestureRecognizer(tap);
  configureTheme();
  kwRegisterThemeable(this, std::static_pointer_cast<KWThemeable>(platform::sharedSelf(this)));
}

double ForumV2ImageAttachmentView::heightForWidth(double width, platform::ui::Size imageSize) {
  // The division needs a positive, finite size; otherwise the picture's area is taken as square.
  // For width 300, a 600 by 400 image gives 200 plus the two paddings, and an unusable size gives
  // 300 plus the same.
  const bool usable = std::isfinite(imageSize.width) && std::isfinite(imageSize.height) &&
                      imageSize.width > 0 && imageSize.height > 0;
  const double shown = usable ? width / imageSize.width * imageSize.height : width;
  return shown + 2 * kPadding;
}

void ForumV2ImageAttachmentView::setImage(std::optional<KWImageOrAsset> image) {
  if (!image) {
    image_.reset();
    return;
  }
  image_ = std::move(image);
  if (image_->downloadURL()) pendingURL_.reset();
  auto load = image_->fullResolutionImage();
  if (!load) return;
  // If A is assigned as generation 1 and B as 2, a late A no longer matches the counter and is
  // dropped, whichever load finishes first.
  const uint64_t generation = ++loadGeneration_;
  auto weak = platform::weakSelf(this);
  // The latest assignment's picture wins; a failed load leaves the view as it is.
  rx::toSignal(*load).take(1).subscribe(
      lifetime_, [weak, generation](const std::shared_ptr<platform::ui::Image>& shown) {
        auto self = weak.lock();
        if (self && shown && generation == self->loadGeneration_) self->imageView_->setImage(shown);
      });
}

void ForumV2ImageAttachmentView::configureTheme() {
  if (!imageView_) return;
  imageView_->layer()->setBorderWidth(KWTheme::pixel());
  imageView_->layer()->setBorderColor(kwAppThemeOf(this)->common()->separatorColor());
}

void ForumV2ImageAttachmentView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  // A view lower than its two paddings gets a picture of height 0 instead of a negative one.
  imageView_->setFrame({0, kPadding, b.width(), std::max(0.0, b.height() - 2 * kPadding)});
  // Button frames are in the image view's coordinates, so the 10 is measured from the picture's
  // top, below the padding. The image view is as wide as this view, which lets b.width() place the
  // right-hand button.
  editBtn_->setFrame({10, 10, kButtonSide, kButtonSide});
  trashBtn_->setFrame({b.width() - 10 - kButtonSide, 10, kButtonSide, kButtonSide});
}

}  // namespace tolvan
