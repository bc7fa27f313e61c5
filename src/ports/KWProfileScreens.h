#pragma once
// The profile screens a list of people pushes on its own navigation
// controller for a user it holds already (a group's and a clan's member
// lists): the profiles' module provides it on each hub (profiles/module),
// and a screen finds it there (`hub->ports().find<KWProfileScreens>()`);
// with the profiles left out of the app's list a tap opens nothing.

#include <memory>

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class KWDiscussionVM;
class KWUserVM;

class KWProfileScreens {
 public:
  virtual ~KWProfileScreens() = default;
  // The signed-in user's own profile for the own id; another user's as it is
  // held (no fetch first): the member's profile of `discussion` when one is
  // given, the friend profile otherwise. Null without a user.
  virtual std::shared_ptr<platform::ui::ViewController> makeProfileOf(
      const std::shared_ptr<KWUserVM>& user, const std::shared_ptr<KWDiscussionVM>& discussion) = 0;
};

}  // namespace tolvan
