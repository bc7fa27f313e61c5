// The newer forum's thread page speaks the language the app asks for, as the
// publisher's other pages do: in a shipped language other than English none
// of the page's own words (its buttons, its poll's lines, what it says when
// a tap fails) is left in English, and counts read as their language counts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/DemoForumV2PageWords.h"
#include "devserver/DemoForumV2ThreadPage.h"
#include "devserver/DevServer.h"
#include "devserver/ForumV2Api.h"
#include "devserver/HttpRouter.h"
#include "devserver/TestRequests.h"
#include "platform/foundation/Resources.h"
#include "platform/testing/PlatformTest.h"

namespace devserver {
namespace {

using nlohmann::json;

std::vector<std::string> demoForumV2PageWordsShippedLanguages() {
  std::ifstream in(platform::resourcesDirectory() / "languages" / "langs.json");
  std::vector<std::string> codes;
  for (const auto& entry : json::parse(in, nullptr, false))
    if (entry.is_object()) codes.push_back(entry.value("lang", ""));
  return codes;
}

// What a person reads: the page without its tags, its style and its script,
// then the texts the script shows (a failed tap) and the buttons' labels.
std::string demoForumV2PageWordsShown(const std::string& html) {
  std::string text;
  for (size_t i = 0; i < html.size();) {
    if (html.compare(i, 7, "<script") == 0 || html.compare(i, 6, "<style") == 0) {
      const std::string close = html.compare(i, 7, "<script") == 0 ? "</script>" : "</style>";
      const auto end = html.find(close, i);
      if (end == std::string::npos) break;
      i = end + close.size();
    } else if (html[i] == '<') {
      const auto end = html.find('>', i);
      if (end == std::string::npos) break;
      text += ' ';
      i = end + 1;
    } else {
      text += html[i++];
    }
  }
  const auto page = html.find("window.forumV2Page = ");
  if (page != std::string::npos) {
    const auto end = html.find(";</script>", page);
    const auto value = json::parse(html.substr(page + 21, end - page - 21), nullptr, false);
    if (value.is_object())
      for (const auto& [key, words] : value["texts"].items()) text += " " + words.get<std::string>();
  }
  for (auto at = html.find("aria-label=\""); at != std::string::npos; at = html.find("aria-label=\"", at + 1))
    text += " " + html.substr(at + 12, html.find('"', at + 12) - at - 12);
  return text;
}

class DemoForumV2PageWordsTest : public platform::testing::PlatformTest {
 protected:
  static constexpr uint64_t kForum = 701, kAlice = 1;

  void SetUp() override {
    PlatformTest::SetUp();
    api_ = ForumV2Api::install(server_);
    DemoForumV2ThreadPage::install(server_);
    putThreads(1);
  }
  // Threads `first` (an open poll of several choices, liked by Alice) and
  // `first` + 1 (a poll that has ended).
  void putThreads(uint64_t first) {
    for (uint64_t id : {first, first + 1}) {
      json thread = api_->makeThread(id, 10002, "Which board is the hardest?");
      if (id != first) thread["create_time"] = thread["create_time"].get<int64_t>() - 3 * 86400;
      thread["attachments"] = json::array(
          {{{"type", "vote"},
            {"options", {{{"content", "Kite"}, {"option_id", 1}}, {{"content", "Moth"}, {"option_id", 2}}}},
            {"multiple_choice", id == first},
            {"valid_period", 2 * 86400}}});
      api_->putThread(kForum, thread);
    }
    ASSERT_TRUE(api_->setThreadLiked(kForum, first, kAlice, true));
  }
  // Every part of the page a person can see, in `lang`: the whole page
  // before a vote (with a post and its replies), then the poll after the
  // vote, the ended poll and both states of the like button.
  std::string everyWordOfThePage(const std::string& lang) {
    const uint64_t t = next_;
    next_ += 2;
    putThreads(t);
    const json post = {{"post_id", 5}, {"uid", 3},          {"username", "Aino"}, {"content", "Moth, surely"},
                       {"floor", 1},   {"dislike_count", 2}};
    std::string all = demoForumV2PageWordsShown(DemoForumV2ThreadPage::html(
        *api_->thread(kForum, t), "forumv2.sg.tolvan.test", {post}, {{post}}, kForum, lang));
    EXPECT_EQ(api_->vote(kForum, t, kAlice, {1, 2}), ForumV2Api::VoteOutcome::Counted);
    all += demoForumV2PageWordsShown(DemoForumV2ThreadPage::pollHTML(*api_->thread(kForum, t, kAlice), lang));
    all += demoForumV2PageWordsShown(DemoForumV2ThreadPage::pollHTML(*api_->thread(kForum, t + 1), lang));
    all += demoForumV2PageWordsShown(DemoForumV2ThreadPage::likeHTML(*api_->thread(kForum, t, kAlice), lang));
    all += demoForumV2PageWordsShown(DemoForumV2ThreadPage::likeHTML(*api_->thread(kForum, t), lang));
    return all;
  }

  DevServer server_;
  std::shared_ptr<ForumV2Api> api_;
  uint64_t next_ = 10;
};

TEST_F(DemoForumV2PageWordsTest, InEveryOtherShippedLanguageThePageKeepsNoEnglishWordOfItsOwn) {
  const auto languages = demoForumV2PageWordsShippedLanguages();
  ASSERT_GE(languages.size(), 8u);
  const auto english = everyWordOfThePage("en");
  const char* englishWords[] = {"Like",       "Liked",        "Reply",         "More",  "Poll",
                                "choose one", "Vote",         "voter",         "Ended", "Ends in",
                                "You voted",  "did not work", "Pick an option"};
  for (const char* word : englishWords) EXPECT_NE(english.find(word), std::string::npos) << word;
  for (const auto& lang : languages) {
    if (lang == "en") continue;
    SCOPED_TRACE(lang);
    const auto shown = everyWordOfThePage(lang);
    for (const char* word : englishWords)
      EXPECT_EQ(shown.find(word), std::string::npos) << word << " in " << shown;
    // Each of the language's words is its own and filled in.
    const auto& words = demoForumV2PageWords(lang);
    for (const std::string* w :
         {&words.like, &words.liked, &words.reply, &words.more, &words.poll, &words.chooseOne,
          &words.chooseSeveral, &words.vote, &words.ended, &words.youVoted, &words.failed, &words.pick,
          &words.pollEnded, &words.votedAlready, &words.badChoice})
      EXPECT_FALSE(w->empty());
    EXPECT_EQ(shown.find("{n}"), std::string::npos) << shown;
  }
}

TEST_F(DemoForumV2PageWordsTest, ThePageIsInTheLanguageTheAppAsksForAndCountsReadAsItsLanguageCounts) {
  const auto page =
      server_.router().dispatch(testHttpsGet("forumv2.sg.tolvan.test", "/article/", "t=1&f=701&lang=zh-TW"));
  ASSERT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("<html lang=\"zh-Hant\">"), std::string::npos);
  EXPECT_NE(page.body.find("投票 &middot; 可複選"), std::string::npos) << page.body.substr(0, 600);
  EXPECT_NE(page.body.find("\"lang\":\"zh-Hant\""), std::string::npos);  // and its votes and likes
  // A language the app does not ship reads English.
  EXPECT_NE(server_.router()
                .dispatch(testHttpsGet("forumv2.sg.tolvan.test", "/article/", "t=1&f=701&lang=xx"))
                .body.find("choose one or more"),
            std::string::npos);

  struct Case {
    const char* lang;
    uint64_t n;
    const char* voters;
  };
  const Case cases[] = {{"en", 1, "1 voter"},        {"en", 2, "2 voters"},    {"ru", 1, "1 участник"},
                        {"ru", 21, "21 участник"},   {"ru", 3, "3 участника"}, {"ru", 12, "12 участников"},
                        {"ru", 25, "25 участников"}, {"th", 1, "ผู้โหวต 1 คน"},  {"ph", 4, "4 botante"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.n));
    EXPECT_EQ(demoForumV2PageCount(c.lang, demoForumV2PageWords(c.lang).voters, c.n), c.voters);
  }
}

}  // namespace
}  // namespace devserver
