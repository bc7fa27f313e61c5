#pragma once
// What the comment screens ask of the app around them (a port the comments'
// feature module provides over the UI manager): the guest login, the
// in-app web page, the full-screen picture, a user's forum profile, the
// front-most screen for alerts and sheets.
// A missing function is an action the app does not offer: nothing happens.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

struct KWCommentScreenServices {
  // A guest's login over the front-most screen (one value once it shows).
  std::function<rx::Signal<rx::Unit>()> presentLoginViewControllerForGuest;
  // An http(s) address in the in-app web screen; callers never pass another scheme.
  std::function<void(const std::string& url)> openWebPage;
  // An http(s) picture in the full-screen viewer.
  std::function<void(const std::string& url)> presentImageFullScreen;
  // The forum profile of a user.
  std::function<void(uint64_t userID)> openUserProfile;
  std::function<platform::ui::ViewController*()> frontMostPresentedViewController;
};

// Whether a link or picture address of a comment may be opened: http(s) only.
bool kwCommentLinkIsOpenable(const std::string& url);

}  // namespace tolvan
