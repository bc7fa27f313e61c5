#pragma once
// Test-only: the comment composers over the comment manager of a test hub
// against the devserver's comment service, in a 375 × 667 window with the
// fixed-metric font, and a composer services port of recording fakes
// (contact and picture pickers answered by the test, guest logins, shares
// and favourites counted).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comments/KWCommentTestFixture.h"
#include "comments/compose/KWCommentComposeServices.h"
#include "comments/compose/KWCommentWindowTestFixture.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Window.h"
#include "rx/Subject.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/WindowTestSupport.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWContentCreateBottomBar.h"

namespace tolvan::testing {

class KWCommentComposeTest : public KWCommentWindowTest {
 protected:
  void SetUp() override {
    KWCommentWindowTest::SetUp();
    driver_ = std::make_unique<platform::ui::InputDriver>(window_);
    services_ = std::make_shared<KWCommentComposeServices>();
    auto* self = this;
    services_->frontMostPresentedViewController = [self]() -> platform::ui::ViewController* {
      platform::ui::ViewController* top = self->nav_.get();
      while (top->presentedViewController()) top = top->presentedViewController().get();
      return top;
    };
    services_->frontMostPresentedNonNavigationViewController = [self]() -> platform::ui::ViewController* {
      return self->nav_->topViewController();
    };
    services_->presentContactSelect = [self](int64_t limit, std::vector<uint64_t> initial, uint32_t mode) {
      self->pickerCalls_.push_back({limit, std::move(initial), mode});
      return self->contacts_.signal().take(1);
    };
    services_->usersForIDs = [](const std::vector<uint64_t>& ids) {
      std::vector<KWCommentMentionUser> users;
      for (uint64_t id : ids) users.push_back({id, "user" + std::to_string(id)});
      return users;
    };
    services_->presentImageSelect = [self](const KWCameraImageSelectOpts& opts) {
      self->imagePickerLimits_.push_back(opts.limit);
      return self->images_.signal().take(1);
    };
    services_->navigateToImageEditor = [self](std::shared_ptr<platform::ui::Image>) {
      ++self->editorOpens_;
      return self->edited_.signal().take(1);
    };
    services_->presentLoginViewControllerForGuest = [self] { ++self->guestLogins_; };
    services_->presentShareViewControllerWithURL = [self](const std::string& url, uint32_t game) {
      self->shares_.push_back(url + "#" + std::to_string(game));
    };
    hub_->ports().provide<KWCommentComposeServices>(services_);
  }
  void TearDown() override {
    driver_.reset();
    KWCommentWindowTest::TearDown();
  }

  // Runs the main loop until `done` holds (the caches answer from their worker).
  bool until(const std::function<bool()>& done) { return runUntil(done); }
  void settle() {
    for (int i = 0; i < 5; ++i) {
      advance(std::chrono::milliseconds(50));
      runUntilIdle();
    }
  }

  static std::shared_ptr<KWLayoutableButton> element(KWContentCreateBottomBar& bar, int64_t type) {
    for (const auto& e : bar.elements())
      if (e->tag() == type) return e;
    return nullptr;
  }
  static std::shared_ptr<platform::ui::Image> picture() { return testing::galleryPhoto(40, 30); }

  struct PickerCall {
    int64_t limit;
    std::vector<uint64_t> initial;
    uint32_t mode;
  };

  std::unique_ptr<platform::ui::InputDriver> driver_;
  std::shared_ptr<KWCommentComposeServices> services_;
  rx::Subject<std::vector<uint64_t>> contacts_;
  rx::Subject<std::vector<KWImageOrAsset>> images_;
  rx::Subject<std::shared_ptr<platform::ui::Image>> edited_;
  std::vector<PickerCall> pickerCalls_;
  std::vector<int64_t> imagePickerLimits_;
  int editorOpens_ = 0;
  int guestLogins_ = 0;
  std::vector<std::string> shares_;
};

}  // namespace tolvan::testing
