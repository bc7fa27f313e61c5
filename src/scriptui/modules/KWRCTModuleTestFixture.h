#pragma once
// Test fixture of the native modules: a real bridge over a tiny bundle that
// logs every event it receives ("event <name> <body>"), and calls of a
// module's methods with their answers recorded.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/script/ScriptBridge.h"
#include "platform/script/ScriptNativeModule.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {

// What one call answered: the error ({"code", "message"}) or the result.
struct KWRCTTestAnswer {
  int count = 0;
  nlohmann::json error;
  nlohmann::json result;
  std::string code() const { return error.is_object() ? error.value("code", std::string()) : std::string(); }
};

class KWRCTModuleTest : public platform::testing::PlatformTest {
 protected:
  class Delegate : public platform::script::ScriptBridgeDelegate {
   public:
    explicit Delegate(std::filesystem::path path) : path_(std::move(path)) {}
    platform::URL sourceURLForBridge(const platform::script::ScriptBridge&) override {
      return *platform::URL::make("file", "", std::nullopt, path_.string());
    }

   private:
    std::filesystem::path path_;
  };

  void SetUp() override {
    PlatformTest::SetUp();
    const auto path = tempDir() / "events.jsbundle";
    std::ofstream(path)
        << "var __host = { emit: function (name, body) { __native.log('info', 'event ' + name + "
           "' ' + body); } };";
    delegate_ = std::make_shared<Delegate>(path);
    bridge_ = platform::script::ScriptBridge::create(delegate_, {});
    bridge_->setLogHandler([this](int, const std::string& text) { events_.push_back(text); });
    ASSERT_TRUE(runUntil([&] { return !bridge_->isLoading(); }));
  }
  void TearDown() override {
    bridge_.reset();
    PlatformTest::TearDown();
  }

  std::shared_ptr<KWRCTTestAnswer> call(platform::script::ScriptNativeModule& module,
                                        const std::string& method,
                                        const nlohmann::json& args = nlohmann::json::array()) {
    auto answer = std::make_shared<KWRCTTestAnswer>();
    module.invoke(
        method, args,
        platform::script::ScriptReply([answer](const nlohmann::json& error, const nlohmann::json& result) {
          ++answer->count;
          answer->error = error;
          answer->result = result;
        }));
    return answer;
  }
  // Waits until the script has logged `count` events in all.
  bool waitForEvents(size_t count) {
    return runUntil([&] { return events_.size() >= count; });
  }

  std::shared_ptr<Delegate> delegate_;
  std::shared_ptr<platform::script::ScriptBridge> bridge_;
  std::vector<std::string> events_;
};

}  // namespace tolvan
