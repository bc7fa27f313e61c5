/*
 * Turns raw touches into one-shot recognitions, on touch down in one class and on touch end or
 * cancel in the other. Each override calls the base first and then moves only out of Possible, so
 * a state already decided, by the base or by an earlier touch, is kept.
 */
#include "frameworks/imageeditor/Controls/ZIETouchGestureRecognizers.h"

namespace tolvan {

using platform::ui::Event;
using platform::ui::TouchSet;

void ZIETouchDownGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
  GestureRecognizer::touchesBegan(touches, event);
  if (state() == State::Possible) setState(Recognized);
}

void ZIETouchDownGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
  GestureRecognizer::touchesEnded(touches, event);
  if (state() == State::Possible) setState(State::Failed);
}

void ZIETouchUpGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
  GestureRecognizer::touchesEnded(touches, event);
  if (state() == State::Possible) setState(Recognized);
}

void ZIETouchUpGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
  GestureRecognizer::touchesCancelled(touches, event);
  if (state() == State::Possible) setState(Recognized);
}

}  // namespace tolvan
