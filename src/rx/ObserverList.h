#pragma once
// The observers of a hot stream (Subject, HotSignal). Sending iterates a
// snapshot outside the lock while observers come and go, even from inside
// their own callbacks; adding and removing change the list in place, so many
// observers joining and leaving (a cell each) cost no more than their number. Once ended it keeps the ending
// (the terminal event) for observers that arrive later.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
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

  // The list as it is now, never changed afterwards. Made on the first send
  // after a change and shared by the sends that follow, so copying costs no
  // more than the send that needs it.
  std::shared_ptr<const List> snapshot() {
    std::lock_guard lock(mutex_);
    if (!snapshot_) snapshot_ = std::make_shared<const List>(list_);
    return snapshot_;
  }
  size_t size() const {
    std::lock_guard lock(mutex_);
    return list_.size();
  }
  // Ends the list and hands back everyone on it; empty if it had ended.
  List end(Ending ending) {
    std::shared_ptr<const List> old;  // released outside the lock
    std::lock_guard lock(mutex_);
    if (ending_) return {};
    ending_ = std::make_shared<const Ending>(std::move(ending));
    old = std::move(snapshot_);
    return std::exchange(list_, {});
  }
  // Adds `s` and returns what removes it; once ended, returns the ending instead.
  std::variant<Disposable, Ending> add(const S& s) {
    uint64_t id;
    std::shared_ptr<const List> old;  // released outside the lock
    {
      std::lock_guard lock(mutex_);
      if (ending_) return *ending_;
      id = nextId_++;
      list_.emplace_back(id, s);
      old = std::move(snapshot_);
    }
    return Disposable::action([weak = this->weak_from_this(), id] {
      if (auto self = weak.lock()) self->remove(id);
    });
  }

 private:
  void remove(uint64_t id) {
    // What goes away is released outside the lock: its destructor may end
    // other observations of this list.
    std::shared_ptr<const List> old;
    std::optional<S> removed;
    std::lock_guard lock(mutex_);
    // Ids grow with every add, so the list is in id order.
    auto it = std::lower_bound(list_.begin(), list_.end(), id,
                               [](const auto& entry, uint64_t key) { return entry.first < key; });
    if (it == list_.end() || it->first != id) return;
    removed.emplace(std::move(it->second));
    list_.erase(it);
    old = std::move(snapshot_);
  }

  platform::SequenceChecker senders_;
  mutable std::mutex mutex_;
  List list_;
  std::shared_ptr<const List> snapshot_;  // null after a change
  std::shared_ptr<const Ending> ending_;
  uint64_t nextId_ = 1;
};

}  // namespace rx::detail
