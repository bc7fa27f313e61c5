/*
 * Gathers quarter turns and mirrors in one matrix and applies it to the image in a single
 * transform. A turn negates flipDirection_ and a mirror negates rotateDirection_, so each kind of
 * step sets the sign for later steps of the other kind.
 */
#include "frameworks/imageeditor/Transformation/ZIERotateTransformation.h"

#include <cmath>
#include <numbers>

namespace tolvan {

using platform::ui::AffineTransform;

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIERotateTransformation)

std::shared_ptr<ZIEImageTransformation> ZIERotateTransformation::copy() const {
  // The matrix and both signs belong together: with the matrix alone, the copy of a mirrored
  // picture would turn the wrong way at its next step.
  auto c = std::make_shared<ZIERotateTransformation>();
  c->transformMatrix_ = transformMatrix_;
  c->flipDirection_ = flipDirection_;
  c->rotateDirection_ = rotateDirection_;
  return c;
}

namespace {
// Row-vector convention: (x, y) ↦ (a·x + c·y + tx, b·x + d·y + ty).
AffineTransform rotation(double angle) {
  return {std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
}
}  // namespace

void ZIERotateTransformation::prepend(const AffineTransform& step) {
  // The step first, then what was there.
  transformMatrix_ = step.concat(transformMatrix_);
}

void ZIERotateTransformation::rotateClockwise90Degrees() {
  prepend(rotation(rotateDirection_ * (-std::numbers::pi / 2)));
  flipDirection_ = -flipDirection_;
}

void ZIERotateTransformation::rotateCounterClockwise90Degrees() {
  prepend(rotation(rotateDirection_ * (std::numbers::pi / 2)));
  flipDirection_ = -flipDirection_;
}

void ZIERotateTransformation::flipHorizontal() {
  // After one quarter turn flipDirection_ is −1, which gives scale(1, −1): mirroring the source's
  // y axis is what shows as a left-right flip on the turned picture.
  prepend(AffineTransform::scale(-flipDirection_, flipDirection_));
  rotateDirection_ = -rotateDirection_;
}

void ZIERotateTransformation::flipVertical() {
  prepend(AffineTransform::scale(flipDirection_, -flipDirection_));
  rotateDirection_ = -rotateDirection_;
}

CIImage ZIERotateTransformation::resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) {
  metadata.appliedAffineTransform = transformMatrix_;
  // The turn is about the origin: a clockwise turn of a 400 × 300 picture at (0, 0) leaves it
  // spanning y from −400 to 0, an offset that normalize removes.
  return image.transformed(transformMatrix_);
}

}  // namespace tolvan
