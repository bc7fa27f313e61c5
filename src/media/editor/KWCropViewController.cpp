/*
 * Keeps a crop rectangle in root-view points, as the frame of the rule-of-thirds view, and maps it
 * to and from pixels of the rendered picture. viewDidLoad builds the views and pans, then
 * showUncroppedImage renders the picture and places a stored crop if there is one. A drag works
 * out a new frame from the current one, stores it with setCropFrame and calls relayoutAndDraw,
 * which brings the borders and the hole into line. While state_ is 0, layout recomputes the
 * default rectangle; a stored crop or a drag sets it to 1, and layout then leaves the rectangle
 * alone. didTapOk maps the frame back to pixels and commits it.
 */
#include "media/editor/KWCropViewController.h"

#include <algorithm>
#include <cmath>

#include "frameworks/imageeditor/Controls/ZIERuleOfThirdsView.h"
#include "frameworks/imageeditor/Transformation/ZIERotateTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"
#include "media/editor/KWCropHoleView.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWGeometry.h"

namespace tolvan {

using platform::ui::GestureRecognizer;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;
using State = platform::ui::GestureRecognizer::State;

KWCropViewController::KWCropViewController(
    std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration,
    std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer,
    double widthToHeightCropRatio)
    : KWImageEditorTransformViewController(std::move(configuration), std::move(editManager),
                                           std::move(imageRenderer)),
      // A ratio that is no positive number would make every size NaN: free.
      ratio_(std::isfinite(widthToHeightCropRatio) && widthToHeightCropRatio > 0 ? widthToHeightCropRatio
                                                                                 : 0) {
  transformation_ = this->editManager()->getOrCreate<ZIECropTransformation>();
  setShowSlider(false);
}

KWCropViewController::~KWCropViewController() = default;

// The pan goes on the root view, not on the border it serves, so a drag may start outside the
// rectangle. gestureRecognizerShouldBegin, reached through the delegate, then decides by position
// which pan may take the touch.
std::shared_ptr<platform::ui::PanGestureRecognizer> KWCropViewController::addPan(
    void (*action)(KWCropViewController&, GestureRecognizer&)) {
  auto self = platform::sharedSelf(this);
  auto pan = std::make_shared<platform::ui::PanGestureRecognizer>();
  pan->addTarget<KWCropViewController>(self, action);
  pan->setDelegate(std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(self));
  view()->addGestureRecognizer(pan);
  return pan;
}

void KWCropViewController::viewDidLoad() {
  KWImageEditorTransformViewController::viewDidLoad();
  if (configuration())
    navBar()->setTitle(configuration()->nameForTransformation(transformation_.get()).value_or(""));
  cropImageView_ = std::make_shared<platform::ui::ImageView>();
  cropImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  cropImageView_->layer()->setBorderColor(platform::ui::Color::fromRGBHex(0xff0000));
  cropImageView_->layer()->setBorderWidth(1);
  view()->addSubview(cropImageView_);
  holeView_ = std::make_shared<KWCropHoleView>();
  holeView_->setFillColor(platform::ui::Color::white(1).withAlpha(0.5));
  cropImageView_->addSubview(holeView_);
  // The inherited image view gives way to cropImageView_, which shows the uncropped render.
  imageView()->setHidden(true);
  ruleOfThirdsView_ = std::make_shared<ZIERuleOfThirdsView>(Rect{});
  view()->addSubview(ruleOfThirdsView_);
  // Borders are children of the rule-of-thirds view, so their frames are relative to the crop
  // rectangle and they move with it.
  auto edge = [this](void (*action)(KWCropViewController&, GestureRecognizer&)) {
    auto border = std::make_shared<platform::ui::View>();
    ruleOfThirdsView_->addSubview(border);
    return std::make_pair(border, addPan(action));
  };
  std::tie(topBorder_, topPan_) = edge([](KWCropViewController& s, GestureRecognizer& g) {
    s.panVerticallyWithY(g.locationInView(s.view().get()).y, true);
  });
  std::tie(leftBorder_, leftPan_) = edge([](KWCropViewController& s, GestureRecognizer& g) {
    s.panHorizontallyWithX(g.locationInView(s.view().get()).x, true);
  });
  std::tie(bottomBorder_, bottomPan_) = edge([](KWCropViewController& s, GestureRecognizer& g) {
    s.panVerticallyWithY(g.locationInView(s.view().get()).y, false);
  });
  std::tie(rightBorder_, rightPan_) = edge([](KWCropViewController& s, GestureRecognizer& g) {
    s.panHorizontallyWithX(g.locationInView(s.view().get()).x, false);
  });
  translatePan_ = addPan([](KWCropViewController& s, GestureRecognizer& g) { s.didPanTranslate(g); });
  // The edge zones overlap the body of the rectangle: a touch 5 points below the top edge suits
  // both topPan_ and translatePan_. Waiting for the edge pans to fail makes the edge win.
  for (const auto& p : {topPan_, leftPan_, bottomPan_, rightPan_})
    translatePan_->requireGestureRecognizerToFail(p);
  toolBarDivider_ = std::make_shared<platform::ui::View>();
  view()->addSubview(toolBarDivider_);
  // Comes after all the views are made, because it forces a layout that uses the borders, the hole
  // view and the divider unchecked.
  showUncroppedImage();
  configureTheme();
}

void KWCropViewController::configureTheme() {
  KWImageEditorTransformViewController::configureTheme();
  // Before viewDidLoad has built the views there is nothing to colour; it calls this method again
  // at its end.
  if (!cropImageView_) return;
  const auto& theme = kwAppThemeOf(this);
  view()->setBackgroundColor(theme->assetEdit()->colorImageBG());
  cropImageView_->setBackgroundColor(theme->assetEdit()->colorImageBG());
  for (const auto& b : {topBorder_, leftBorder_, bottomBorder_, rightBorder_})
    b->setBackgroundColor(theme->assetEdit()->colorCropBorder());
  toolBarDivider_->setBackgroundColor(theme->common()->separatorColor());
}

Rect KWCropViewController::cropRect() const {
  return ruleOfThirdsView_ ? ruleOfThirdsView_->frame() : Rect{};
}

// Moves only the rule-of-thirds view. The borders and the hole stay behind until
// manuallyLayoutSubviews runs, so callers outside layout follow up with relayoutAndDraw.
void KWCropViewController::setCropFrame(const Rect& r) {
  ruleOfThirdsView_->setFrame(r);
}

void KWCropViewController::showUncroppedImage() {
  renderFormula_ = editManager()->imageWithTransformationClasses(
      {ZIERotateTransformation::classObject(), ZIENormalizeTransformation::classObject(),
       ZIEBrightnessTransformation::classObject(), ZIESaturationTransformation::classObject(),
       ZIEContrastTransformation::classObject()});
  cropImageView_->setImage(imageRenderer()->renderedImage(renderFormula_));
  view()->setNeedsLayout();
  // The layout must happen now: the mapping below divides by the image size and multiplies by the
  // frame that layout fits to the new image.
  view()->layoutIfNeeded();
  const Rect& stored = transformation_->cropRect();
  const auto image = cropImageView_->image();
  const auto metadata = renderFormula_ ? renderFormula_->metadata() : nullptr;
  // Without a usable stored crop, state_ stays 0 and the default rectangle from the layout above
  // remains.
  if (stored.isEmpty() || stored.isNull() || !image || !metadata) return;
  const Size S = image->size();
  const Size F = cropImageView_->frame().size;
  if (!(S.width > 0) || !(S.height > 0)) return;
  Rect r =
      metadata->appliedAffineTransform.apply(stored).offsetBy(-metadata->translateX, -metadata->translateY);
  // Flips from a bottom-left to a top-left origin: in a picture 1600 high, y 100 with height 500
  // becomes 1600 - 100 - 500 = 1000.
  r = Rect{r.x(), S.height - r.y() - r.height(), r.width(), r.height()};
  const double sx = F.width / S.width, sy = F.height / S.height;
  r = Rect{r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy};
  // Set before relayoutAndDraw, whose layout would otherwise replace the stored crop with the
  // default rectangle.
  state_ = 1;
  setCropFrame(restrictCandidateFrame(cropImageView_->convertRect(r, view().get())));
  relayoutAndDraw();
}

void KWCropViewController::viewDidLayoutSubviews() {
  KWImageEditorTransformViewController::viewDidLayoutSubviews();
  manuallyLayoutSubviews();
}

void KWCropViewController::manuallyLayoutSubviews() {
  if (!cropImageView_) return;
  const auto b = view()->bounds();
  const double pixel = KWTheme::pixel();
  // The bars limit the size of the picture, but it is centred in the whole view. In a 375 × 667
  // view with 542.5 available, a 600 × 800 picture becomes 375 × 500 at y (667 - 500) / 2 = 83.5.
  const double available =
      std::max(0.0, b.height() - (KWThemedNavigationBar::requiredHeight() + kToolBarHeight + pixel));
  const auto image = cropImageView_->image();
  const Size fitted = image ? sizeFromSizeConstrained(image->size(), {b.width(), available}) : Size{0, 0};
  const auto bar = toolBar()->frame();
  toolBarDivider_->setFrame(Rect{bar.x(), bar.y() - pixel, bar.width(), pixel});
  cropImageView_->setFrame(
      Rect{(b.width() - fitted.width) / 2, (b.height() - fitted.height) / 2, fitted.width, fitted.height});
  const Rect I = cropImageView_->frame();
  if (state_ == 0) {
    if (ratio_ != 0) {
      // Takes the largest rectangle of the ratio that stays 10 points inside the picture, trying
      // full height first. For ratio 3 in a 375 × 500 frame, height 480 would need width 1440, so
      // width becomes 355 and height 118.33.
      double h = I.height() - 2 * kInitialInset;
      double w = h * ratio_;
      if (w > I.width() - 2 * kInitialInset) {
        w = I.width() - 2 * kInitialInset;
        h = w / ratio_;
      }
      setCropFrame(Rect{I.midX() - w / 2, I.midY() - h / 2, w, h});
    } else {
      setCropFrame(restrictCandidateFrame(I.insetBy(kInitialInset, kInitialInset)));
    }
  }
  // Read only now, so that the borders and the hole follow a rectangle set just above.
  const Rect c = cropRect();
  const double W = c.width(), H = c.height();
  topBorder_->setFrame(Rect{0, 0, W, 2});
  leftBorder_->setFrame(Rect{0, 0, 2, H});
  bottomBorder_->setFrame(Rect{0, H - 2, W, 2});
  rightBorder_->setFrame(Rect{W - 2, 0, 2, H});
  holeView_->setFrame(cropImageView_->bounds());
  holeView_->setTransparentRect(holeView_->convertRectFrom(c, view().get()));
}

void KWCropViewController::relayoutAndDraw() {
  manuallyLayoutSubviews();
  holeView_->setNeedsDisplay();
  ruleOfThirdsView_->setNeedsDisplay();
}

// Raises the sides to kMinSide first and cuts to the picture afterwards, so a cut result can be
// smaller than that and need not keep the ratio. A candidate wholly off the picture yields the
// whole picture frame.
Rect KWCropViewController::restrictCandidateFrame(Rect c) const {
  const Rect I = cropImageView_->frame();
  c = Rect{c.x(), c.y(), std::max(c.width(), kMinSide), std::max(c.height(), kMinSide)};
  if (I.contains(c)) return c;
  if (I.intersects(c)) return I.intersection(c);
  return I;
}

Rect KWCropViewController::restrictCandidateFrameMaintainingSize(Rect c) const {
  const Rect I = cropImageView_->frame();
  const double w = std::max(c.width(), kMinSide), h = std::max(c.height(), kMinSide);
  c = Rect{c.x(), c.y(), w, h};
  if (I.contains(c)) return c;
  if (!I.intersects(c)) return I;
  const double left = std::max(I.minX(), c.minX()), top = std::max(I.minY(), c.minY());
  double right = std::min(I.maxX(), c.maxX()), bottom = std::min(I.maxY(), c.maxY());
  // Slides the rectangle back by the part that was cut off. With the picture ending at 375, a
  // candidate at x 210 and 355 wide shows 165, so x becomes 210 - 190 = 20.
  double x = right - left < w ? left - (w - (right - left)) : left;
  double y = bottom - top < h ? top - (h - (bottom - top)) : top;
  // When the cut was on the left, that slide goes the wrong way, and the excess moves to the right
  // edge instead. For x -30 and width 100, right is 70 and x is -30; right becomes 100 and x 0, so
  // the width is still 100.
  if (x < I.minX()) {
    right += I.minX() - x;
    x = I.minX();
  }
  if (y < I.minY()) {
    bottom += I.minY() - y;
    y = I.minY();
  }
  return Rect{x, y, right - x, bottom - y};
}

void KWCropViewController::panVerticallyWithY(double y, bool fromTop) {
  state_ = 1;
  const Rect I = cropImageView_->frame();
  const Rect C = cropRect();
  // The opposite edge stays fixed and the finger is held to the picture: with the bottom at 573.5
  // and the picture's top at 83.5, dragging to y 0 gives height 490.
  double height = fromTop ? C.maxY() - std::max(I.minY(), y) : std::min(I.maxY(), y) - C.minY();
  double width = ratio_ != 0 ? height * ratio_ : C.width();
  // Too small a result leaves the rectangle where it was, though state_ is already 1.
  if (height < kMinSide || width < kMinSide) return;
  if (width > I.width()) {
    width = I.width();
    height = width / ratio_;
  }
  // With a fixed ratio the width changes too, so it grows evenly about the old centre and is then
  // pushed back inside the picture.
  double x = std::max(C.midX() - width / 2, I.minX());
  if (x + width > I.maxX()) x = I.maxX() - width;
  setCropFrame(Rect{x, fromTop ? C.maxY() - height : C.minY(), width, height});
  relayoutAndDraw();
}

void KWCropViewController::panHorizontallyWithX(double x, bool fromLeft) {
  state_ = 1;
  const Rect I = cropImageView_->frame();
  const Rect C = cropRect();
  double width = fromLeft ? C.maxX() - std::max(I.minX(), x) : std::min(I.maxX(), x) - C.minX();
  double height = ratio_ != 0 ? width / ratio_ : C.height();
  if (width < kMinSide || height < kMinSide) return;
  // Too tall for the picture: the rectangle keeps its size (unlike the
  // vertical drag, which clamps to the picture's width).
  if (height > I.height()) {
    // For ratio 0.5 with the right edge at 307.5, dragging left to 0 gives width 307.5 and height
    // 615; in a picture 500 high both sides return to 240 × 480.
    height = C.height();
    width = height * ratio_;
  }
  double y = std::max(C.midY() - height / 2, I.minY());
  if (y + height > I.maxY()) y = I.maxY() - height;
  setCropFrame(Rect{fromLeft ? C.maxX() - width : C.minX(), y, width, height});
  relayoutAndDraw();
}

void KWCropViewController::didPanTranslate(GestureRecognizer& recognizer) {
  auto& pan = static_cast<platform::ui::PanGestureRecognizer&>(recognizer);
  if (pan.state() == State::Began) originalCenter_ = cropRect().center();
  if (pan.state() == State::Changed || pan.state() == State::Ended) {
    state_ = 1;
    const Point t = pan.translationInView(view().get());
    const Rect C = cropRect();
    // The translation counts from the start of the gesture, so it is added to the centre saved at
    // Began; adding it to the current centre would count earlier movement again.
    const Point centre{originalCenter_.x + t.x, originalCenter_.y + t.y};
    setCropFrame(restrictCandidateFrameMaintainingSize(
        Rect{centre.x - C.width() / 2, centre.y - C.height() / 2, C.width(), C.height()}));
  }
  relayoutAndDraw();
}

bool KWCropViewController::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  const Point p = recognizer.locationInView(ruleOfThirdsView_.get());
  const Size s = ruleOfThirdsView_->bounds().size;
  const double W = s.width, H = s.height;
  // Zones reach 30 points outward but at most a third of the side inward, which leaves the middle
  // for moving. A side of 50 gives 16.67 inward.
  const double a = std::min(H / 3, kEdgeZone), b = std::min(W / 3, kEdgeZone);
  // Closed zones: a touch on the far edge of a zone still counts.
  auto in = [&p](const Rect& z) {
    return p.x >= z.minX() && p.x <= z.maxX() && p.y >= z.minY() && p.y <= z.maxY();
  };
  if (&recognizer == topPan_.get()) return in(Rect{0, -kEdgeZone, W, a + kEdgeZone});
  if (&recognizer == leftPan_.get()) return in(Rect{-kEdgeZone, 0, b + kEdgeZone, H});
  if (&recognizer == bottomPan_.get()) return in(Rect{0, H - a, W, a + kEdgeZone});
  if (&recognizer == rightPan_.get()) return in(Rect{W - b, 0, b + kEdgeZone, H});
  if (&recognizer == translatePan_.get()) return in(Rect{0, 0, W, H});
  return false;
}

void KWCropViewController::didTapOk() {
  const auto image = cropImageView_->image();
  const auto metadata = renderFormula_ ? renderFormula_->metadata() : nullptr;
  const Size F = cropImageView_->frame().size;
  // With no picture or an empty frame there is nothing to map, and the divisions below need
  // nonzero sizes, so the screen closes without a commit.
  if (!image || !metadata || !(F.width > 0) || !(F.height > 0)) return dismissViewController(false);
  const Size S = image->size();
  Rect r = view()->convertRect(cropRect(), cropImageView_.get());
  // The reverse of the scaling in showUncroppedImage: 1200 pixels over 375 points is 3.2, so (10,
  // 10, 355, 480) becomes (32, 32, 1136, 1536).
  const double sx = S.width / F.width, sy = S.height / F.height;
  r = Rect{r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy};
  transformation_->setCropRect(Rect{r.x(), S.height - r.y() - r.height(), r.width(), r.height()},
                               Rect{0, 0, S.width, S.height}, *metadata);
  commitAndDismiss(transformation_);
}

}  // namespace tolvan
