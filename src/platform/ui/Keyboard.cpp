#include "platform/ui/Keyboard.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/JSONNumbers.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiNotifications.h"

namespace platform::ui {

nlohmann::json rectToJson(const Rect& r) {
  return nlohmann::json::array({r.x(), r.y(), r.width(), r.height()});
}

std::optional<Rect> rectFromJson(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 4) return std::nullopt;
  for (auto& v : j) {
    if (!v.is_number()) return std::nullopt;
  }
  return Rect{j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
}

std::optional<KeyboardInfo> KeyboardInfo::from(const nlohmann::json& userInfo) {
  if (!userInfo.is_object()) return std::nullopt;
  auto field = [&](const char* key) -> const nlohmann::json* {
    auto it = userInfo.find(key);
    return it == userInfo.end() ? nullptr : &*it;
  };
  auto* end = field(kKeyboardFrameEndUserInfoKey);
  auto* begin = field(kKeyboardFrameBeginUserInfoKey);
  if (!end || !begin) return std::nullopt;
  auto e = rectFromJson(*end), b = rectFromJson(*begin);
  if (!e || !b) return std::nullopt;
  KeyboardInfo info{*b, *e};
  if (auto* d = field(kKeyboardAnimationDurationUserInfoKey); d && d->is_number())
    info.duration = d->get<double>();
  if (auto* c = field(kKeyboardAnimationCurveUserInfoKey); c && c->is_number_integer())
    info.curve = jsonInteger<int>(*c).value_or(info.curve);
  return info;
}

Keyboard& Keyboard::shared() {
  // Owned, so that the turn it waits before hiding holds it weakly.
  static const std::shared_ptr<Keyboard> keyboard(new Keyboard);
  return *keyboard;
}

double Keyboard::height() const {
  if (inputViewHeight_) return *inputViewHeight_;
  if (hardwareKeyboard_) return 0;
  return standardHeight();
}

double Keyboard::standardHeight() const {
  if (heightOverride_) return *heightOverride_;
  double bottom = Screen::main().safeAreaInsets().bottom;
  return bottom > 0 ? 257 + bottom : 216;
}

Rect Keyboard::shownFrame() const {
  Rect s = Screen::main().bounds();
  return {0, s.height() - height(), s.width(), height()};
}

Rect Keyboard::hiddenFrame() const {
  Rect s = Screen::main().bounds();
  return {0, s.height(), s.width(), height()};
}

Rect Keyboard::frame() const {
  return visible_ ? shownFrame() : hiddenFrame();
}

void Keyboard::post(bool showing, const Rect& begin, const Rect& end) {
  nlohmann::json info = {{kKeyboardFrameBeginUserInfoKey, rectToJson(begin)},
                         {kKeyboardFrameEndUserInfoKey, rectToJson(end)},
                         {kKeyboardAnimationDurationUserInfoKey, kAnimationDuration},
                         {kKeyboardAnimationCurveUserInfoKey, kAnimationCurve},
                         {kKeyboardIsLocalUserInfoKey, true}};
  postUiNotification(showing ? kKeyboardWillShowNotification : kKeyboardWillHideNotification, info);
  postUiNotification(kKeyboardWillChangeFrameNotification, info);
  postUiNotification(showing ? kKeyboardDidShowNotification : kKeyboardDidHideNotification, info);
  postUiNotification(kKeyboardDidChangeFrameNotification, info);
}

void Keyboard::show() {
  ++generation_;
  if (visible_) return;
  visible_ = true;
  // A hardware keyboard with no input view puts nothing on the screen:
  // nothing is announced, so nothing makes room for it.
  if (height() > 0) post(true, hiddenFrame(), shownFrame());
}

void Keyboard::hide() {
  ++generation_;
  if (!visible_) return;
  visible_ = false;
  if (height() > 0) post(false, shownFrame(), hiddenFrame());
  // The input view went with its text input.
  inputViewHeight_.reset();
}

void Keyboard::inputBecameFirstResponder() {
  show();
}

void Keyboard::inputResignedFirstResponder() {
  // Wait a turn of the main loop: focus moving from one field to the next
  // keeps the keyboard up.
  uint64_t gen = ++generation_;
  RunLoop::main().post([weak = platform::weakSelf(this), gen] {
    auto me = weak.lock();
    if (!me) return;
    if (gen == me->generation_) me->hide();
  });
}

void Keyboard::setInputViewHeight(std::optional<double> h) {
  if (h == inputViewHeight_) return;
  const Rect before = frame();
  const double heightBefore = height();
  inputViewHeight_ = h;
  if (!visible_) return;
  const double heightAfter = height();
  if (heightBefore == heightAfter) return;
  // Announced as the phone does: an input that now takes room shows (the
  // emoji panel coming up over a hardware keyboard, or in place of the
  // on-screen one), one that takes none any more hides.
  if (heightAfter > 0)
    post(true, heightBefore > 0 ? before : hiddenFrame(), shownFrame());
  else
    post(false, before, {before.x(), before.maxY(), before.width(), 0});
}

void Keyboard::reset() {
  visible_ = false;
  inputViewHeight_.reset();
  heightOverride_.reset();
  hardwareKeyboard_ = false;
  ++generation_;
}

}  // namespace platform::ui
