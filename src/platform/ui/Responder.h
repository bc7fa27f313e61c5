#pragma once
// Something that takes part in the chain of responders: views, and later
// their controllers. Touches a view does not handle go up the chain; typed
// text goes to the first responder.

#include <string>

#include "platform/ui/Touch.h"

namespace platform::ui {

class Responder {
 public:
  virtual ~Responder() = default;

  // The next responder up: a view's superview (or its controller).
  virtual Responder* nextResponder() const { return nullptr; }

  // By default each passes the touches up the chain.
  virtual void touchesBegan(const TouchSet& touches, const Event& event);
  virtual void touchesMoved(const TouchSet& touches, const Event& event);
  virtual void touchesEnded(const TouchSet& touches, const Event& event);
  virtual void touchesCancelled(const TouchSet& touches, const Event& event);

  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  virtual bool becomeFirstResponder() { return false; }
  virtual bool resignFirstResponder() { return true; }
  virtual bool isFirstResponder() const { return false; }

  // Keyboard input for the first responder (text fields and text views
  // override these). UTF-8 text; false when not handled.
  virtual bool insertText(const std::string& text);
  virtual bool deleteBackward();
  // The return key; false when not handled.
  virtual bool returnKeyPressed();
  // The select-all command of the keyboard (Ctrl+A); false when not handled.
  virtual bool selectAllText() { return false; }
};

}  // namespace platform::ui
