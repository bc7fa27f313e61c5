#pragma once
// Test-only: the fixture of the channel pages' screen tests. The live test
// hub with its manager made, the UI environment (themes, phrases) and an
// image manager of the test's own, all taken away after the test.

#include <optional>

#include "live/KWTVLiveTestFixture.h"
#include "live/channel/LiveImageTestSupport.h"
#include "ui/UITestFixture.h"

namespace tolvan::testing {

class KWTVScreenTest : public KWTVLiveTest {
 protected:
  void SetUp() override {
    KWTVLiveTest::SetUp();
    ui_.emplace(tempDir());
    images_.emplace();
    makeManager();
  }
  void TearDown() override {
    images_.reset();
    ui_.reset();
    KWTVLiveTest::TearDown();
  }

  std::optional<UITestEnvironment> ui_;
  std::optional<ScopedImageManager> images_;
};

}  // namespace tolvan::testing
