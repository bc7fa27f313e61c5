#pragma once
// The on-screen keyboard, simulated: it rises when a text input becomes
// first responder and falls when the last one resigns, and announces each
// move with the keyboard notifications (begin and end frame in screen
// coordinates, duration and curve), as the phone does. Tests may also show
// and hide it directly or give it another height.
//
// On the desktop a hardware keyboard types: with setHardwareKeyboard(true)
// the keyboard takes no height and its showing and hiding are not announced
// (nothing moves up or reserves room for it); an input view that stands in
// for it (the emoji panel) still rises at its own height, announced as a
// keyboard showing, and its going as a keyboard hiding. A change of an
// input view while shown is announced as the phone does, as a show with the
// new frame.

#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

inline constexpr const char* kKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* kKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* kKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr const char* kKeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";
inline constexpr const char* kKeyboardIsLocalUserInfoKey = "UIKeyboardIsLocalUserInfoKey";

// A keyboard notification's user info, read back.
struct KeyboardInfo {
  Rect beginFrame;
  Rect endFrame;
  double duration = 0;
  int curve = 0;
  // Nullopt when the user info lacks the frames.
  static std::optional<KeyboardInfo> from(const nlohmann::json& userInfo);
};

// Rectangles in user info: [x, y, width, height].
nlohmann::json rectToJson(const Rect& r);
std::optional<Rect> rectFromJson(const nlohmann::json& j);

class Keyboard : public std::enable_shared_from_this<Keyboard> {
 public:
  static constexpr double kAnimationDuration = 0.25;
  static constexpr int kAnimationCurve = 7;

  static Keyboard& shared();

  bool isVisible() const { return visible_; }
  // In screen coordinates; off the bottom edge while hidden.
  Rect frame() const;
  // The height it takes on the current screen: an input view's, else 0 with
  // a hardware keyboard, else the on-screen keyboard's (standardHeight()).
  double height() const;
  // The on-screen keyboard's height: 216, or 291 with a home indicator (the
  // default size of an input view that stands in for it).
  double standardHeight() const;
  bool hasHardwareKeyboard() const { return hardwareKeyboard_; }
  void setHardwareKeyboard(bool on) { hardwareKeyboard_ = on; }
  void setHeight(std::optional<double> h) { heightOverride_ = h; }
  // A text input's own input view stands in for the keyboard at this
  // height (nullopt: the keyboard itself); a change while shown is
  // announced (see above). A hide ends it.
  void setInputViewHeight(std::optional<double> h);

  void show();
  void hide();
  // Text inputs tell the keyboard (internal): a hide asked for while
  // another input takes over is dropped.
  void inputBecameFirstResponder();
  void inputResignedFirstResponder();

  // Hidden, default height (between tests).
  void reset();

 private:
  void post(bool showing, const Rect& begin, const Rect& end);
  Rect shownFrame() const;
  Rect hiddenFrame() const;

  bool visible_ = false;
  std::optional<double> heightOverride_;
  std::optional<double> inputViewHeight_;
  bool hardwareKeyboard_ = false;
  uint64_t generation_ = 0;
};

}  // namespace platform::ui
