#pragma once
// The words of the publisher's demo pages (DemoSitePages), in every language
// the app ships (English where a language lacks a text): the documents, the
// news articles of both demo games (whose English titles and summaries, and
// pictures, are the portal's news, demoPortalNews; the other languages' are
// DemoSiteNewsTexts), the finals preview, the pop-up banner's page and the
// forums' topics.

#include <string>
#include <vector>

namespace devserver {

enum class DemoSiteDocumentKind { Terms, Privacy, BlockPolicy, ForumRules, Schedule };

struct DemoSiteDocument {
  std::string title;
  std::string updated;
  std::string intro;
  struct Section {
    std::string heading;
    std::vector<std::string> items;
  };
  std::vector<Section> sections;
  std::string closing;
};

// What every page says around its text.
struct DemoSiteChrome {
  std::string missingTitle;
  std::string missingText;
  std::string moreNews;
  std::string newsHeading;
};

struct DemoNewsArticle {
  unsigned gameID = 0;  // 0: no game's news list to go on to
  std::string game;
  std::string date;
  std::string title;
  std::string summary;
  int picture = 0;  // demo photograph numbers ("/scriptui/pictures/<n>.jpg")
  int secondPicture = -1;
  std::vector<std::string> paragraphs;
  std::vector<std::string> closing;
};

// A shipped language code for what a page was asked in ("zh-TW" reads as
// "zh-Hant", "en_US" as "en"); "en" for anything else.
std::string demoSiteLanguage(const std::string& asked);
const DemoSiteChrome& demoSiteChrome(const std::string& lang);
DemoSiteDocument demoSiteDocument(DemoSiteDocumentKind kind, const std::string& lang);
// The game's four news items in the region ("SG", "MY"); none for another game.
std::vector<DemoNewsArticle> demoNewsArticles(unsigned gameID, const std::string& region,
                                              const std::string& lang = "en");
DemoNewsArticle demoFinalsPreview(const std::string& lang = "en");
DemoNewsArticle demoPromoArticle(const std::string& lang = "en");
// The weekly topic of a forum ("101", "701", "801").
DemoNewsArticle demoTopicArticle(const std::string& forum, const std::string& lang = "en");

}  // namespace devserver
