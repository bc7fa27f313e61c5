#pragma once
// The drawn side of a view: corners, border, shadow, opacity, a mask,
// sublayers (gradients and shapes) and animations by key. A view owns one
// layer whose geometry follows the view; sublayers added by code have frames
// in their superlayer's coordinates.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Path.h"

namespace platform::ui {

class View;

class Layer : public std::enable_shared_from_this<Layer> {
 public:
  Layer();
  virtual ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // Geometry. For a view's own layer these follow the view.
  Rect frame() const;
  void setFrame(const Rect& frame);
  Rect bounds() const { return bounds_; }
  void setBounds(const Rect& b) { bounds_ = b; }
  Point position() const { return position_; }
  void setPosition(Point p) { position_ = p; }
  Point anchorPoint() const { return anchorPoint_; }
  void setAnchorPoint(Point p) { anchorPoint_ = p; }
  const AffineTransform& transform() const { return transform_; }
  void setTransform(const AffineTransform& t) { transform_ = t; }

  // Look.
  const Color& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Color& c) { backgroundColor_ = c; }
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double r) { cornerRadius_ = r; }
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double w) { borderWidth_ = w; }
  const Color& borderColor() const { return borderColor_; }
  void setBorderColor(const Color& c) { borderColor_ = c; }
  double opacity() const { return opacity_; }
  void setOpacity(double o) { opacity_ = o; }
  bool isHidden() const { return hidden_; }
  void setHidden(bool h) { hidden_ = h; }
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool m) { masksToBounds_ = m; }

  const Color& shadowColor() const { return shadowColor_; }
  void setShadowColor(const Color& c) { shadowColor_ = c; }
  double shadowOpacity() const { return shadowOpacity_; }
  void setShadowOpacity(double o) { shadowOpacity_ = o; }
  Size shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(Size s) { shadowOffset_ = s; }
  double shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(double r) { shadowRadius_ = r; }
  const std::optional<Path>& shadowPath() const { return shadowPath_; }
  void setShadowPath(std::optional<Path> p) { shadowPath_ = std::move(p); }

  // Only the mask's alpha counts; its frame is in this layer's coordinates.
  const std::shared_ptr<Layer>& mask() const { return mask_; }
  void setMask(std::shared_ptr<Layer> mask) { mask_ = std::move(mask); }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  // Sublayers, drawn above the background and below the view's subviews.
  const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
  void addSublayer(std::shared_ptr<Layer> layer);
  void insertSublayer(std::shared_ptr<Layer> layer, size_t index);
  void removeFromSuperlayer();
  Layer* superlayer() const { return superlayer_; }

  // The view this layer belongs to, if any.
  View* view() const { return view_; }

  // Animations. Adding copies the animation; a second one under the same key
  // replaces the first (whose completion reports not finished).
  void addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key);
  void removeAnimation(const std::string& key);
  void removeAllAnimations();
  std::shared_ptr<const Animation> animationForKey(const std::string& key) const;
  std::vector<std::string> animationKeys() const;
  bool hasAnimations() const { return !animations_.empty(); }

  // The layer's own value for an animatable key path ("opacity",
  // "backgroundColor", "cornerRadius", "borderWidth", "borderColor",
  // "shadowOpacity", "position", "bounds", "transform", "transform.scale",
  // "transform.scale.x", "transform.scale.y", "transform.rotation",
  // "transform.rotation.z", "transform.translation.x", "transform.translation.y",
  // and the subclasses' own ones). nullopt for unknown paths.
  virtual std::optional<AnimationValue> modelValue(const std::string& keyPath) const;
  // The value as currently shown, with running animations applied.
  std::optional<AnimationValue> presentationValue(const std::string& keyPath) const;
  double presentationOpacity() const;
  // The transform as shown, with animations of its parts applied.
  AffineTransform presentationTransform() const;

  // Draws the layer's own content (the subclasses' gradients and shapes) into
  // its bounds. Called by the renderer with a cairo context.
  virtual void drawContent(class DrawContext& ctx) const;

 protected:
  double presentationDouble(const std::string& keyPath, double model) const;

 private:
  friend class View;
  struct Running {
    std::shared_ptr<Animation> animation;
    MonoTime start;
    TimerId timer = 0;
    uint64_t serial = 0;
    // Completed but kept, showing its end value (not removed on completion).
    bool done = false;
  };
  void finishAnimation(const std::string& key, uint64_t serial);
  void endAnimation(Running running, bool finished);

  Rect bounds_;
  Point position_;
  Point anchorPoint_{0.5, 0.5};
  AffineTransform transform_;
  Color backgroundColor_ = Color::clear();
  double cornerRadius_ = 0;
  double borderWidth_ = 0;
  Color borderColor_ = Color::black();
  double opacity_ = 1;
  bool hidden_ = false;
  bool masksToBounds_ = false;
  Color shadowColor_ = Color::black();
  double shadowOpacity_ = 0;
  Size shadowOffset_{0, -3};
  double shadowRadius_ = 3;
  std::optional<Path> shadowPath_;
  std::shared_ptr<Layer> mask_;
  std::string name_;
  std::vector<std::shared_ptr<Layer>> sublayers_;
  Layer* superlayer_ = nullptr;
  View* view_ = nullptr;
  std::map<std::string, Running> animations_;
  uint64_t nextSerial_ = 1;
};

}  // namespace platform::ui
