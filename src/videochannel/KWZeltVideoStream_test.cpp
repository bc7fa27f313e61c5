// Where a video of the video site plays: the site host's recorded-stream
// path, and only for ids that cannot change the path.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/Configuration.h"
#include "platform/testing/PlatformTest.h"
#include "videochannel/KWZeltVideoStream.h"

namespace tolvan {
namespace {

// Gives each test a configuration whose only service is the video site's host, since the stream
// address is derived from that and the id alone.
class KWZeltVideoStreamTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    previous_ = platform::Configuration::current();
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(nlohmann::json{
        {"hosts", {{"live", {{"youtube", {{"scheme", "https"}, {"host", "yt.example.test"}}}}}}}}));
  }
  void TearDown() override {
    // The current configuration is global state, so the earlier one goes back before the base
    // class tears down.
    platform::Configuration::setCurrent(previous_);
    PlatformTest::TearDown();
  }
  std::shared_ptr<const platform::Configuration> previous_;
};

TEST_F(KWZeltVideoStreamTest, OnlyPlainIdsHaveAStream) {
  EXPECT_EQ(kwZeltStreamURLForVideoID("dQw4w9WgXcQ"), "https://yt.example.test/vod/dQw4w9WgXcQ/360.m3u8");
  EXPECT_EQ(kwZeltStreamURLForVideoID("a-b_c"), "https://yt.example.test/vod/a-b_c/360.m3u8");
  // Covers an empty id, characters with a meaning in a path or query, a space, a percent escape,
  // and 65 letters, one over the limit.
  for (const std::string& id :
       {std::string(), std::string("../hls/x"), std::string("a/b"), std::string("a?b=1"), std::string("a b"),
        std::string("a%2F"), std::string(65, 'a')})
    EXPECT_FALSE(kwZeltStreamURLForVideoID(id)) << id;
  // An empty configuration gives an empty base, so even a valid id has no stream.
  platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(nlohmann::json::object()));
  EXPECT_FALSE(kwZeltStreamURLForVideoID("abc"));  // no site host configured
}

}  // namespace
}  // namespace tolvan
