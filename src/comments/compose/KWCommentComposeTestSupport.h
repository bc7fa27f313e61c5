#pragma once
// Test-only: a quiet composers' services port for tests of the screens that
// place a composer or an entry bar. Alerts go on the front-most screen
// presented over `root` (none without one), guest logins are counted and
// shares recorded ("<url>#<game>"); the pickers and the editor answer
// nothing, the favourites none, and a picked user is named "User <id>". A
// test overrides what it drives.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comments/compose/KWCommentComposeServices.h"
#include "platform/ui/ViewController.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan::testing {

class KWCommentComposeTestServices : public KWCommentComposeServices {
 public:
  platform::ui::ViewController* frontMostPresentedViewController() const override {
    platform::ui::ViewController* top = root.lock().get();
    while (top && top->presentedViewController()) top = top->presentedViewController().get();
    return top;
  }
  rx::Signal<std::vector<uint64_t>> presentContactSelect(int64_t, std::vector<uint64_t>,
                                                         uint32_t) const override {
    return rx::Signal<std::vector<uint64_t>>::empty();
  }
  std::vector<KWCommentMentionUser> usersForIDs(const std::vector<uint64_t>& ids) const override {
    std::vector<KWCommentMentionUser> users;
    for (uint64_t id : ids) users.push_back({id, "User " + std::to_string(id)});
    return users;
  }
  rx::Signal<std::vector<KWImageOrAsset>> presentImageSelect(const KWCameraImageSelectOpts&) const override {
    return rx::Signal<std::vector<KWImageOrAsset>>::empty();
  }
  rx::Signal<std::shared_ptr<platform::ui::Image>> navigateToImageEditor(
      std::shared_ptr<platform::ui::Image>) const override {
    return rx::Signal<std::shared_ptr<platform::ui::Image>>::empty();
  }
  void presentLoginViewControllerForGuest() const override { ++guestLogins; }
  void presentShareViewControllerWithURL(const std::string& url, uint32_t game) const override {
    shares.push_back(url + "#" + std::to_string(game));
  }
  bool cachedFavoriteStatus(uint64_t, uint64_t) const override { return false; }
  rx::Signal<std::optional<bool>> favoriteStatus(uint64_t, uint64_t) const override {
    return rx::Signal<std::optional<bool>>::empty();
  }
  rx::Signal<rx::Unit> updateFavorite(bool, uint64_t, uint64_t) const override {
    return rx::Signal<rx::Unit>::empty();
  }
  std::optional<std::string> threadDetailURL(uint64_t, uint64_t) const override { return std::nullopt; }

  std::weak_ptr<platform::ui::ViewController> root;
  mutable int guestLogins = 0;
  mutable std::vector<std::string> shares;
};

}  // namespace tolvan::testing
