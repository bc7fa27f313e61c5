#pragma once
// Test-only: the QR code screens' fixture. The UI test's key window with
// immediate animations, and a test hub with the QR code manager and the
// screens' port (nothing answers until a test says how).

#include <memory>

#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "media/KWQRCodeManager.h"
#include "media/screens/KWQRCodeScreenServices.h"
#include "ui/UITestFixture.h"

namespace tolvan::testing {

class KWQRCodeUITest : public UIWindowTest {
 protected:
  void SetUp() override {
    UIWindowTest::SetUp();
    hub_ = KWTestHub::create();
    manager_ = KWManager::make<KWQRCodeManager>(*hub_);
    KWTestHub::install<KWQRCodeManager>(*hub_, manager_);
    services_ = std::make_shared<KWQRCodeScreenServices>();
    hub_->ports().provide<KWQRCodeScreenServices>(services_);
  }
  void TearDown() override {
    hub_.reset();
    UIWindowTest::TearDown();
  }

  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWQRCodeManager> manager_;
  std::shared_ptr<KWQRCodeScreenServices> services_;
};

}  // namespace tolvan::testing
