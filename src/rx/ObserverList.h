#pragma once
// The observers of a hot stream (Subject, HotSignal): a copy-on-write list, so
// that sending iterates a snapshot outside the lock while observers come and
// go, even from inside their own callbacks. Once ended it keeps the ending
// (the terminal event) for observers that arrive later.

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/foundation/DebugChecks.h"
#include "rx/Disposable.h"

namespace rx::detail {

template <class S, class Ending>
class ObserverList : public std::enable_shared_from_this<ObserverList<S, Ending>> {
 public:
  using List = std::vector<std::pair<uint64_t, S>>;

  // Debug builds check that a list fed by hand (a subject) is fed from one
  // thread: the one its subscribers expect their events on.
  void checkSender() const {
    TOLVAN_DEBUG_CHECK(anySender || senders_.calledOnValidSequence(),
                       "a subject is fed from one thread (make it with anyThread() to feed it from several)");
  }
  bool anySender = true;

  std::shared_ptr<const List> snapshot() {
    std::lock_guard lock(mutex_);
    return list_;
  }
  // Ends the list and hands back everyone on it; empty if it had ended.
  List end(Ending ending) {
    std::lock_guard lock(mutex_);
    if (ending_) return {};
    ending_ = std::make_shared<const Ending>(std::move(ending));
    List all = *list_;
    list_ = std::make_shared<const List>();
    return all;
  }
  // Adds `s` and returns what removes it; once ended, returns the ending instead.
  std::variant<Disposable, Ending> add(const S& s) {
    uint64_t id;
    {
      std::lock_guard lock(mutex_);
      if (ending_) return *ending_;
      id = nextId_++;
      auto list = std::make_shared<List>(*list_);
      list->emplace_back(id, s);
      list_ = std::move(list);
    }
    return Disposable::action([weak = this->weak_from_this(), id] {
      if (auto self = weak.lock()) self->remove(id);
    });
  }

 private:
  void remove(uint64_t id) {
    std::shared_ptr<const List> old;  // released outside the lock
    std::lock_guard lock(mutex_);
    auto list = std::make_shared<List>(*list_);
    std::erase_if(*list, [id](const auto& p) { return p.first == id; });
    old = std::exchange(list_, std::move(list));
  }

  platform::SequenceChecker senders_;
  std::mutex mutex_;
  std::shared_ptr<const List> list_ = std::make_shared<const List>();
  std::shared_ptr<const Ending> ending_;
  uint64_t nextId_ = 1;
};

}  // namespace rx::detail
