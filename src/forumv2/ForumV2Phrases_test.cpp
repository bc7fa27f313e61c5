// Every phrase key the Forum V2 records show ships in the English phrases.
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

// Finds en.json under TOLVAN_SOURCE_DIR, or under the working directory when the variable is not
// set. The key list is kept by hand.
TEST(ForumV2PhrasesTest, KeysShipInTheEnglishPhrases) {
  const char* root = std::getenv("TOLVAN_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/resources/languages/en.json");
  ASSERT_TRUE(in);
  const auto phrases = nlohmann::json::parse(in)["translation"];
  for (const char* key :
       {"ky_forumv2_user_ban", "ky_forumv2_user_no_permission", "ky_error_unknown", "ky_latest_threads_v2",
        "ky_recommended_threads_v2", "ky_trending_threads", "ky_my_threads", "ky_following_users",
        "ky_label_search", "ky_image_tag", "ky_no_category"}) {
    // Must stop the test on a missing key, because the lookup below uses operator[] on a const
    // JSON object, which requires the key to exist.
    ASSERT_TRUE(phrases.contains(key)) << key;
    EXPECT_FALSE(phrases[key].get<std::string>().empty()) << key;
  }
}

}  // namespace
}  // namespace tolvan
