// The portal configuration the script reports and the phrases it asks for:
// what each module reads from the script's arguments, and what it answers
// when they are not what it takes.
#include "scriptui/KWRCTGameConfigManager.h"

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "scriptui/KWRCTLocaleManager.h"
#include "ui/language/KWLanguage.h"

namespace tolvan {
namespace {

using nlohmann::json;

// The answer a module gave one call: the rejection's code, or the result.
struct GameConfigTestAnswer {
  // A count and not a flag, so a test can tell a call answered once from one answered twice or not
  // at all.
  int count = 0;
  std::string code;
  json result;
};

// Calls a module method and returns a copy of the answer as it stands when invoke returns, so an
// answer given later would not show. The callback shares ownership of the record, which therefore
// stays valid even if the reply outlives this function.
GameConfigTestAnswer answerOf(platform::script::ScriptNativeModule& module, const std::string& method,
                              const json& args) {
  auto answer = std::make_shared<GameConfigTestAnswer>();
  module.invoke(method, args, platform::script::ScriptReply([answer](const json& error, const json& result) {
                  ++answer->count;
                  // A resolved call passes no error object, so the code stays empty; that is how
                  // the tests tell success from a rejection.
                  if (error.is_object()) answer->code = error.value("code", std::string());
                  answer->result = result;
                }));
  return *answer;
}

class KWRCTScriptArgumentsTest : public platform::testing::PlatformTest {};

TEST_F(KWRCTScriptArgumentsTest, SetGameConfigTakesTheConfigurationThenTheGameID) {
  std::vector<std::pair<json, uint32_t>> registered;
  int finished = 0;
  KWRCTGameConfigManager module(
      {[&](const json& config, uint32_t gameID) { registered.emplace_back(config, gameID); },
       [&] { ++finished; }});
  const json config{{"title", "Portal"}, {"tabs", json::array()}};
  auto ok = answerOf(module, "setGameConfig", json::array({config, 7}));
  EXPECT_EQ(ok.count, 1);
  EXPECT_TRUE(ok.code.empty());
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].first, config);
  EXPECT_EQ(registered[0].second, 7u);

  struct Case {
    const char* what;
    json args;
  };
  // Each row fails at least one of the two checks in invoke. In the old order args[1] is the
  // object, which is no number; 4294967296 is one more than the largest unsigned 32-bit value;
  // with fewer than two arguments the id counts as missing, so the empty array is rejected before
  // args[0] is read.
  const Case refused[] = {
      {"the old order (game id first)", json::array({7, config})},
      {"no game id", json::array({config})},
      {"a game id over 32 bits", json::array({config, 4294967296.0})},
      {"a negative game id", json::array({config, -1})},
      {"a fractional game id", json::array({config, 7.5})},
      {"a game id as text", json::array({config, "7"})},
      {"a configuration that is no object", json::array({json::array({1}), 7})},
      {"nothing", json::array()},
  };
  for (const auto& c : refused) {
    auto answer = answerOf(module, "setGameConfig", c.args);
    EXPECT_EQ(answer.count, 1) << c.what;
    EXPECT_EQ(answer.code, "error_params") << c.what;
  }
  // Still the one entry from the accepted call, so no refused row reached the hook.
  EXPECT_EQ(registered.size(), 1u);
  EXPECT_EQ(answerOf(module, "finishedGameConfigUpdateAfterThemeChange", json::array()).count, 1);
  EXPECT_EQ(finished, 1);
}

TEST_F(KWRCTScriptArgumentsTest, LocaleManagerRefusesAMissingPhraseOrAKeyThatIsNoText) {
  KWRCTLocaleManager module;
  auto known = answerOf(module, "localizedPhrase", json::array({"ky_bt_done"}));
  EXPECT_TRUE(known.code.empty());
  EXPECT_EQ(known.result, localizedPhraseForKey("ky_bt_done"));
  EXPECT_FALSE(known.result.get<std::string>().empty());
  struct Case {
    const char* method;
    json args;
    const char* code;
  };
  // A key that is missing or no string is treated like an empty phrase. For phrases the first
  // argument must be an array of at most 256 entries, so a bare key fails on its type and 257
  // copies of a known key fail on the length alone.
  const Case refused[] = {
      {"localizedPhrase", json::array({""}), "error_empty_phrase"},
      {"localizedPhrase", json::array({12}), "error_empty_phrase"},
      {"localizedPhrase", json::array(), "error_empty_phrase"},
      {"phrases", json::array({"ky_bt_done"}), "error_params"},
      {"phrases", json::array(), "error_params"},
      {"phrases", json::array({json(std::vector<std::string>(257, "ky_bt_done"))}), "error_params"},
  };
  for (const auto& c : refused) {
    auto answer = answerOf(module, c.method, c.args);
    EXPECT_EQ(answer.count, 1) << c.method << " " << c.args.dump().substr(0, 40);
    EXPECT_EQ(answer.code, c.code) << c.method << " " << c.args.dump().substr(0, 40);
  }
  // A list of keys answers each, a key without a phrase as itself; other entries are skipped.
  auto phrases = answerOf(module, "phrases", json::array({json::array({"ky_bt_done", "ky_no_such_key", 3})}));
  ASSERT_TRUE(phrases.code.empty());
  EXPECT_EQ(phrases.result.size(), 2u);
  EXPECT_EQ(phrases.result["ky_bt_done"], localizedPhraseForKey("ky_bt_done"));
}

}  // namespace
}  // namespace tolvan
