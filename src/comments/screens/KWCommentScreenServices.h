#pragma once
// What the comment screens ask of the app around them (a port the comments'
// feature module implements over the UI manager): the guest login, the
// in-app web page, the full-screen picture, a user's forum profile, the
// front-most screen for alerts and sheets.

#include <cstdint>
#include <memory>
#include <string>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class KWCommentScreenServices {
 public:
  virtual ~KWCommentScreenServices() = default;
  // A guest's login over the front-most screen (one value once it shows).
  virtual rx::Signal<rx::Unit> presentLoginViewControllerForGuest() const = 0;
  // An http(s) address in the in-app web screen; callers never pass another scheme.
  virtual void openWebPage(const std::string& url) const = 0;
  // An http(s) picture in the full-screen viewer.
  virtual void presentImageFullScreen(const std::string& url) const = 0;
  // The forum profile of a user.
  virtual void openUserProfile(uint64_t userID) const = 0;
  virtual platform::ui::ViewController* frontMostPresentedViewController() const = 0;
};

// Whether a link or picture address of a comment may be opened: http(s) only.
bool kwCommentLinkIsOpenable(const std::string& url);

}  // namespace tolvan
