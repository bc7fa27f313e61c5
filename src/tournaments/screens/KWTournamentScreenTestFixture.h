#pragma once
// Test-only: the tournament screens over the tournament manager of a test
// hub (against the devserver's tournament service) installed on the hub,
// under the UI's test environment, with a 375 × 667 window to show them in
// and the screens' context: the hub, with a stub of the screens' ways out on
// its ports (a test sets the calls it records). `settle` runs the loop around layout passes;
// `waitForPictures` also waits until no picture load runs.

#include <memory>
#include <optional>

#include "hub/KWScreenContext.h"
#include "hub/testing/KWTestHub.h"
#include "platform/ui/Window.h"
#include "tournaments/data/KWTournamentTestFixture.h"
#include "tournaments/screens/KWTournamentScreenServicesTesting.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"

namespace tolvan::testing {

class KWTournamentScreenTest : public KWTournamentTest {
 protected:
  void SetUp() override {
    KWTournamentTest::SetUp();
    KWTestHub::install<KWTournamentManager>(*hub_, manager_);
    ui_.emplace(tempDir());
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    hub_->ports().provide<KWTournamentScreenServices>(services_);
    context_ = hub_->screenContext();
  }
  void TearDown() override {
    window_->setRootViewController(nullptr);
    window_.reset();
    runUntilIdle();
    ui_.reset();
    KWTournamentTest::TearDown();
  }
  void settle() {
    for (int i = 0; i < 3; ++i) {
      runUntilIdle();
      window_->layoutIfNeeded();
    }
  }
  void waitForPictures() {
    settle();
    waitForGalleryPictures(*window_);
    settle();
  }

  std::optional<UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<KWTournamentScreenServicesStub> services_ =
      std::make_shared<KWTournamentScreenServicesStub>();
  KWScreenContext context_;
};

}  // namespace tolvan::testing
