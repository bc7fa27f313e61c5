#pragma once
// Test fixture: a connection queue on its own URL session against the
// in-process devserver; TearDown cancels what is still queued and lets its
// answers arrive before the queue and session go.

#include <memory>

#include "devserver/NetTestFixture.h"
#include "platform/net/URLSession.h"
#include "webapi/RZURLConnection.h"

namespace tolvan::testing {

class RZURLConnectionTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    session_ = std::make_unique<platform::net::URLSession>();
    queue_ = RZURLConnection::create(session_.get());
  }
  void TearDown() override {
    queue_->removeAllRequest();
    runUntilIdle();
    queue_.reset();
    session_.reset();
    NetTest::TearDown();
  }

  std::unique_ptr<platform::net::URLSession> session_;
  std::shared_ptr<RZURLConnection> queue_;
};

}  // namespace tolvan::testing
