#pragma once
// What the thread's video view needs of the app to open a video (the forum
// videos' module provides it): the picture-in-picture window of the current
// UI stack (the UI manager's presentPIPStreamPlay; only the portal stack
// opens one) and the comment object id of a thread (the lower-cased region,
// the portal game, "forum" or "testforum" on the test servers, and the
// thread id, joined with "_").

#include <memory>
#include <string>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWForumThreadObjectID;
class KWTVStreamPlayObject;

class KWForumVideoPresenter {
 public:
  virtual ~KWForumVideoPresenter() = default;
  virtual rx::Signal<rx::Unit> presentPIPStreamPlay(std::shared_ptr<const KWTVStreamPlayObject> play) = 0;
  virtual std::string commentObjectID(const KWForumThreadObjectID& thread) = 0;
};

}  // namespace tolvan
