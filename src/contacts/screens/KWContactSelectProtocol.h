#pragma once
// What the contact picker tells whoever opened it: the ids of the users
// chosen when Done is tapped (in the order of choice), a discussion or clan
// chosen in its groups chooser, and the close of a modally presented picker.

#include <cstdint>
#include <memory>
#include <vector>

namespace tolvan {

class KWClanVM;
class KWContactsSelectGroupViewController;
class KWContactsSelectViewController;
class KWDiscussionVM;

class KWContactSelectProtocol {
 public:
  virtual ~KWContactSelectProtocol() = default;
  virtual void contactSelectViewControllerDidTapDone(KWContactsSelectViewController& picker,
                                                     const std::vector<uint64_t>& userIDs) = 0;
  // Answers whether it took the choice; a chooser whose delegate does not
  // opens the group's chat itself.
  virtual bool contactSelectViewControllerDidSelectDiscussion(KWContactsSelectGroupViewController&,
                                                              const std::shared_ptr<KWDiscussionVM>&) {
    return false;
  }
  virtual bool contactSelectViewControllerDidSelectClan(KWContactsSelectGroupViewController&,
                                                        const std::shared_ptr<KWClanVM>&) {
    return false;
  }
  virtual void contactSelectViewControllerDidCancel(KWContactsSelectViewController&) {}
};

}  // namespace tolvan
