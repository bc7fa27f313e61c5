#pragma once
// The interface of every transformation of the edit stack, the class
// objects that name a transformation class (for look-ups by exact class and
// for making a default instance), and the scalar and positional interfaces.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frameworks/imageeditor/Transformation/ZIEImageMetadata.h"
#include "frameworks/imageeditor/ZIEExport.h"
#include "platform/coreimage/CIImage.h"

namespace tolvan {

using platform::ci::CIImage;

enum ZIETransformationType : int64_t {
  ZIETransformationTypeBlur = 0,
  ZIETransformationTypeBrightness = 1,
  ZIETransformationTypeContrast = 2,
  ZIETransformationTypeSaturation = 3,
  ZIETransformationTypeFilter = 4,
  ZIETransformationTypeRotate = 5,
  ZIETransformationTypeCrop = 6,
  ZIETransformationTypeNormalize = 7,
};

class ZIEImageTransformation;

// A transformation class: its name and a way to make a new default
// instance. Compared by identity (one object per class).
struct ZIE_EXPORT ZIETransformationClass {
  const char* name;
  std::shared_ptr<ZIEImageTransformation> (*make)();
};
using ZIEClass = const ZIETransformationClass*;

class ZIE_EXPORT ZIEImageTransformation {
 public:
  virtual ~ZIEImageTransformation() = default;

  virtual ZIEClass transformationClass() const = 0;
  const char* className() const { return transformationClass()->name; }
  // An independent object of the same class.
  virtual std::shared_ptr<ZIEImageTransformation> copy() const = 0;

  virtual int64_t type() const = 0;
  virtual CIImage resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) = 0;
  virtual CIImage quickResultFromImage(const CIImage& image, ZIEImageMetadata& metadata) {
    return resultFromImage(image, metadata);
  }
  virtual double sortOrder() const = 0;
  // Implemented (answering true) only by the geometry: rotate, crop, normalize.
  virtual std::optional<bool> isAppliedToThumbnail() const { return std::nullopt; }
};

using ZIETransformationPtr = std::shared_ptr<ZIEImageTransformation>;

class ZIE_EXPORT ZIEScalarTransformation : public ZIEImageTransformation {
 public:
  virtual float minValue() const = 0;
  virtual float maxValue() const = 0;
  virtual float defaultValue() const = 0;
  float value() const { return value_; }
  void setValue(float value) { value_ = value; }

 protected:
  float value_ = 0;
};

class ZIE_EXPORT ZIEPositionalTransformation : public ZIEImageTransformation {
 public:
  platform::ui::Point point() const { return point_; }
  void setPoint(platform::ui::Point point) { point_ = point; }
  double scale() const { return scale_; }
  void setScale(double scale) { scale_ = scale; }
  // The optional gesture hooks; respondsToGestureHooks says whether they exist.
  virtual bool respondsToGestureHooks() const { return false; }
  virtual void startPanningAt(platform::ui::Point) {}
  virtual void stopPanning() {}
  virtual void startScalingAt(double) {}
  virtual void stopScaling() {}

 protected:
  platform::ui::Point point_;
  double scale_ = 0;
};

}  // namespace tolvan

// Declares the class object of a transformation class inside its body.
#define ZIE_TRANSFORMATION_CLASS(Name)            \
 public:                                          \
  static ZIEClass classObject();                  \
  ZIEClass transformationClass() const override { \
    return classObject();                         \
  }                                               \
  std::shared_ptr<ZIEImageTransformation> copy() const override;

// Defines it in the .cpp (make = a new default instance).
#define ZIE_DEFINE_TRANSFORMATION_CLASS(Name)                                                         \
  ZIEClass Name::classObject() {                                                                      \
    static const ZIETransformationClass cls{                                                          \
        #Name, []() -> std::shared_ptr<ZIEImageTransformation> { return std::make_shared<Name>(); }}; \
    return &cls;                                                                                      \
  }
