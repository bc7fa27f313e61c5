#pragma once
// Test-only: the comment composers over the comment manager of a test hub
// against the devserver's comment service, in a 375 × 667 window with the
// fixed-metric font, and a composer services port that records what it is
// asked (contact and picture pickers answered by the test, guest logins,
// shares and favourites counted).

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
    services_ = std::make_shared<Services>(this);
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

  // The composers' services of these tests: alerts on the front-most screen
  // over the navigation controller, each picker, editor, login, share and
  // favourite call recorded here and answered by the test's subjects, the
  // users of picked ids named "user<id>".
  class Services : public KWCommentComposeServices {
   public:
    explicit Services(KWCommentComposeTest* test) : test_(test) {}
    platform::ui::ViewController* frontMostPresentedViewController() const override {
      platform::ui::ViewController* top = test_->nav_.get();
      while (top->presentedViewController()) top = top->presentedViewController().get();
      return top;
    }
    rx::Signal<std::vector<uint64_t>> presentContactSelect(int64_t limit, std::vector<uint64_t> initial,
                                                           uint32_t mode) const override {
      test_->pickerCalls_.push_back({limit, std::move(initial), mode});
      return test_->contacts_.signal().take(1);
    }
    std::vector<KWCommentMentionUser> usersForIDs(const std::vector<uint64_t>& ids) const override {
      std::vector<KWCommentMentionUser> users;
      for (uint64_t id : ids) users.push_back({id, "user" + std::to_string(id)});
      return users;
    }
    rx::Signal<std::vector<KWImageOrAsset>> presentImageSelect(
        const KWCameraImageSelectOpts& opts) const override {
      test_->imagePickerLimits_.push_back(opts.limit);
      return test_->images_.signal().take(1);
    }
    rx::Signal<std::shared_ptr<platform::ui::Image>> navigateToImageEditor(
        std::shared_ptr<platform::ui::Image>) const override {
      ++test_->editorOpens_;
      return test_->edited_.signal().take(1);
    }
    void presentLoginViewControllerForGuest() const override { ++test_->guestLogins_; }
    void presentShareViewControllerWithURL(const std::string& url, uint32_t game) const override {
      test_->shares_.push_back(url + "#" + std::to_string(game));
    }
    bool cachedFavoriteStatus(uint64_t, uint64_t) const override { return false; }
    rx::Signal<std::optional<bool>> favoriteStatus(uint64_t thread, uint64_t) const override {
      test_->favouriteLookups_.push_back(thread);
      test_->favouriteStates_.push_back(std::make_shared<rx::Subject<std::optional<bool>>>());
      return test_->favouriteStates_.back()->signal().take(1);
    }
    rx::Signal<rx::Unit> updateFavorite(bool add, uint64_t thread, uint64_t forum) const override {
      test_->favouriteChanges_.push_back({add, thread, forum});
      return test_->favouriteAnswer_.signal().take(1);
    }
    std::optional<std::string> threadDetailURL(uint64_t forum, uint64_t thread) const override {
      return "https://forum.tolvan.test/" + std::to_string(forum) + "/" + std::to_string(thread);
    }

   private:
    KWCommentComposeTest* test_;
  };

  struct FavouriteChange {
    bool add;
    uint64_t thread, forum;
  };
  struct PickerCall {
    int64_t limit;
    std::vector<uint64_t> initial;
    uint32_t mode;
  };

  std::unique_ptr<platform::ui::InputDriver> driver_;
  std::shared_ptr<Services> services_;
  rx::Subject<std::vector<uint64_t>> contacts_;
  rx::Subject<std::vector<KWImageOrAsset>> images_;
  rx::Subject<std::shared_ptr<platform::ui::Image>> edited_;
  std::vector<PickerCall> pickerCalls_;
  std::vector<int64_t> imagePickerLimits_;
  int editorOpens_ = 0;
  int guestLogins_ = 0;
  std::vector<std::string> shares_;
  std::vector<uint64_t> favouriteLookups_;
  std::vector<std::shared_ptr<rx::Subject<std::optional<bool>>>> favouriteStates_;
  std::vector<FavouriteChange> favouriteChanges_;
  rx::Subject<rx::Unit> favouriteAnswer_;
};

}  // namespace tolvan::testing
