#include "ui/views/KWButtonTapSignals.h"

namespace tolvan {

KWButtonTapSignals::~KWButtonTapSignals() {
  for (const auto& subject : subjects_) subject.sendCompleted();
}

rx::Signal<rx::Unit> KWButtonTapSignals::signalButton(const std::function<void(std::function<void()>)>& add) {
  rx::Subject<rx::Unit> subject;
  subjects_.push_back(subject);
  add([subject] {
    subject.sendNext(rx::Unit{});
    subject.sendCompleted();
  });
  return subject.signal();
}

}  // namespace tolvan
