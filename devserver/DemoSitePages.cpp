/*
 * Builds the demo content's pages as whole HTML documents, afresh for each request. install()
 * registers the routes; a handler reads the language and, for news, the region from the query,
 * fetches the text from DemoSitePageTexts and hands it to the builder for a document, an article
 * or a news list. The builders escape that text, add pictures by number and finish in page(),
 * which puts the shared head and style around the body. Paths that a handler here can't match get
 * a 404 page in the same look. Nothing is kept between requests.
 */
#include "devserver/DemoSitePages.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "devserver/DemoSitePageTexts.h"
#include "devserver/DevServer.h"
#include "devserver/HtmlText.h"
#include "devserver/HttpRouter.h"

namespace devserver {
namespace {

// One look for every page: the publisher's colours on a light screen, and
// its dark ones when the engine says the screen is dark; pictures as wide
// as the page.
constexpr const char* kDemoSitePagesStyle =
    "body{font-family:sans-serif;margin:0;background:#f6f7fb;color:#1f2330}"
    "main{padding:16px 18px 40px}h1{font-size:23px;line-height:1.3;margin:8px 0 12px}"
    "h2{font-size:18px;margin:22px 0 8px}p,li{font-size:16px;line-height:1.6}"
    "a{color:#1565c0}.lead{font-size:17px;color:#3a4050}.meta{font-size:13px;color:#6b7080}"
    "img.wide{display:block;width:100%;height:auto;border-radius:10px;margin:12px 0}"
    ".card{display:block;background:#fff;border-radius:10px;padding:12px 14px;margin:10px 0;"
    "text-decoration:none;color:inherit;box-shadow:0 1px 3px rgba(0,0,0,.12)}"
    ".card b{display:block;font-size:16px;margin-bottom:4px}.card span{font-size:14px;color:#5a6070}"
    "table{border-collapse:collapse;width:100%}td{padding:8px 4px;border-bottom:1px solid "
    "#d8dbe4;font-size:15px}"
    "@media (prefers-color-scheme: dark){body{background:#151820;color:#e9ebf2}.lead{color:#c6cad6}"
    ".meta,.card span{color:#9aa0b2}a{color:#8ab4ff}.card{background:#222633;box-shadow:none}"
    "td{border-color:#343a4a}}";

std::string demoSitePagesPicture(int n) {
  return "<img class=\"wide\" alt=\"\" src=\"/scriptui/pictures/" + std::to_string(n) + ".jpg\">";
}

// Each paragraph is escaped on its own, so the texts must be plain words: markup inside them would
// show as characters instead of working as tags.
std::string demoSitePagesParagraphs(const std::vector<std::string>& paragraphs) {
  std::string html;
  for (const auto& p : paragraphs) html += "<p>" + escapeHTML(p) + "</p>";
  return html;
}

// The items are escaped but the tag is not, so it must be a fixed element name from code.
std::string demoSitePagesList(const std::vector<std::string>& items, const char* tag = "ol") {
  std::string html = std::string("<") + tag + ">";
  for (const auto& item : items) html += "<li>" + escapeHTML(item) + "</li>";
  return html + "</" + tag + ">";
}

// "/topic/701" gives "701". A path that ends in a slash gives an empty string, which the topic
// route then answers with its 404 page.
std::string demoSitePagesLastSegment(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/news/7/2" → {"7", "2"}; "/news/7" → {"7"}.
std::vector<std::string> demoSitePagesSegments(const std::string& path, const std::string& prefix) {
  std::vector<std::string> out;
  // The path must be at least as long as the prefix, because substr throws when its start lies
  // past the end.
  std::string rest = path.substr(prefix.size());
  size_t start = 0;
  // The test is <= so that a trailing slash is handled: for "7/" the second round starts at 2, the
  // size of the string, where substr still gives an empty part. Empty parts are dropped, so
  // "/news/7/" reads like "/news/7", and "/news/" gives no parts at all.
  while (start <= rest.size()) {
    const auto slash = rest.find('/', start);
    const std::string part =
        rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) out.push_back(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return out;
}

// Answers for an unknown game, item or forum, with the 404 status on a readable page in the
// reader's language.
HttpResponse demoSitePagesMissing(const std::string& lang) {
  const auto& words = demoSiteChrome(lang);
  return DemoSitePages::page(words.missingTitle,
                             "<h1>" + escapeHTML(words.missingTitle) + "</h1><p>" +
                                 escapeHTML(words.missingText) + "</p>" + demoSitePagesPicture(9),
                             404, lang);
}

// The update date, headings, closing and picture are optional: empty strings leave out their
// elements, and a negative picture number leaves out the image.
HttpResponse demoSitePagesDocument(const DemoSiteDocument& doc, const std::string& lang, int picture) {
  std::string body = "<h1>" + escapeHTML(doc.title) + "</h1>";
  if (!doc.updated.empty()) body += "<p class=\"meta\">" + escapeHTML(doc.updated) + "</p>";
  body += "<p class=\"lead\">" + escapeHTML(doc.intro) + "</p>";
  if (picture >= 0) body += demoSitePagesPicture(picture);
  for (const auto& section : doc.sections) {
    if (!section.heading.empty()) body += "<h2>" + escapeHTML(section.heading) + "</h2>";
    body += demoSitePagesList(section.items);
  }
  if (!doc.closing.empty()) body += "<p>" + escapeHTML(doc.closing) + "</p>";
  return DemoSitePages::page(doc.title, body, 200, lang);
}

HttpResponse demoSitePagesArticle(const DemoNewsArticle& article, const std::string& lang) {
  const auto& words = demoSiteChrome(lang);
  std::string body = "<p class=\"meta\">" + escapeHTML(article.game) + " &middot; " +
                     escapeHTML(article.date) + "</p><h1>" + escapeHTML(article.title) +
                     "</h1><p class=\"lead\">" + escapeHTML(article.summary) + "</p>" +
                     demoSitePagesPicture(article.picture) + demoSitePagesParagraphs(article.paragraphs);
  // -1, the default, means there is no second picture; 0 is a valid photograph number, so the test
  // is >= 0.
  if (article.secondPicture >= 0) body += demoSitePagesPicture(article.secondPicture);
  body += demoSitePagesParagraphs(article.closing);
  // Articles with gameID 0 belong to no game's list, so they end without the link to more news.
  if (article.gameID)
    body += "<p><a href=\"/news/" + std::to_string(article.gameID) + "\">" +
            escapeHTML(words.moreNews + " " + article.game) + "</a></p>";
  return DemoSitePages::page(article.title, body, 200, lang);
}

HttpResponse demoSitePagesNewsList(unsigned gameID, const std::string& region, const std::string& lang) {
  const auto& words = demoSiteChrome(lang);
  const auto articles = demoNewsArticles(gameID, region, lang);
  // No articles means an unknown game. This has to come before front(), which must not be called
  // on an empty vector.
  if (articles.empty()) return demoSitePagesMissing(lang);
  const std::string title = articles.front().game + " " + words.newsHeading;
  std::string body = "<h1>" + escapeHTML(title) + "</h1>" + demoSitePagesPicture(articles.front().picture);
  for (size_t i = 0; i < articles.size(); ++i)
    body += "<a class=\"card\" href=\"/news/" + std::to_string(gameID) + "/" + std::to_string(i + 1) +
            "\"><b>" + escapeHTML(articles[i].title) + "</b><span>" + escapeHTML(articles[i].summary) +
            "</span></a>";
  return DemoSitePages::page(title, body, 200, lang);
}

// Falls back to "SG" when the query has no region; a region that is given is passed on as it
// stands.
std::string demoSitePagesRegion(const HttpRequest& request) {
  const auto query = request.queryParams();
  auto region = query.find("region");
  return region == query.end() ? "SG" : region->second;
}

}  // namespace

// The title and language are plain text and are escaped here. The body goes in as it is, so
// callers must escape their own words before they build it; escaping it here would show its tags
// as text.
HttpResponse DemoSitePages::page(const std::string& title, const std::string& body, int status,
                                 const std::string& lang) {
  std::string html = "<!DOCTYPE html><html lang=\"" + escapeHTML(lang) +
                     "\"><head><meta charset=\"utf-8\">"
                     "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
                     "<meta name=\"color-scheme\" content=\"light dark\"><title>" +
                     escapeHTML(title) + "</title><style>" + kDemoSitePagesStyle +
                     "</style></head><body><main>" + body + "</main></body></html>";
  return HttpResponse::text(std::move(html), status, "text/html; charset=utf-8");
}

std::string DemoSitePages::languageOf(const HttpRequest& request) {
  const auto query = request.queryParams();
  auto lang = query.find("lang");
  if (lang == query.end()) return "en";
  return demoSiteLanguage(lang->second);
}

void DemoSitePages::install(DevServer& server) {
  auto& router = server.router();
  // "/news" itself and "/news/pulled" are the bridge's test page and its
  // counter (WebPages): exact routes, which win over this prefix.
  router.get("/news/*", [](const HttpRequest& r) {
    const std::string lang = DemoSitePages::languageOf(r);
    const auto parts = demoSitePagesSegments(r.path, "/news/");
    // Checked before the number parsing below, where "finals" would throw and end as a 404.
    if (parts.size() == 1 && parts[0] == "finals") return demoSitePagesArticle(demoFinalsPreview(lang), lang);
    unsigned game = 0;
    int item = 0;
    // stoul and stoi throw on text such as "x" and on numbers out of their range; both cases
    // become the 404 page instead of an exception leaving the handler.
    try {
      if (!parts.empty()) game = static_cast<unsigned>(std::stoul(parts[0]));
      if (parts.size() == 2) item = std::stoi(parts[1]);
    } catch (...) {
      return demoSitePagesMissing(lang);
    }
    if (parts.size() == 1) return demoSitePagesNewsList(game, demoSitePagesRegion(r), lang);
    const auto articles = demoNewsArticles(game, demoSitePagesRegion(r), lang);
    // Item 0, an item past the end, no parts and more than two parts all stop here, so item - 1
    // below is a valid index. An unknown game has an empty list, which makes any item too large.
    // With "/news/7/1/2" the item is not even parsed, since there are three parts.
    if (parts.size() != 2 || item < 1 || item > static_cast<int>(articles.size()))
      return demoSitePagesMissing(lang);
    return demoSitePagesArticle(articles[static_cast<size_t>(item - 1)], lang);
  });
  router.get("/promo", [](const HttpRequest& r) {
    const std::string lang = DemoSitePages::languageOf(r);
    return demoSitePagesArticle(demoPromoArticle(lang), lang);
  });
  const std::array<std::pair<const char*, DemoSiteDocumentKind>, 5> documents = {
      {{"/terms", DemoSiteDocumentKind::Terms},
       {"/privacy", DemoSiteDocumentKind::Privacy},
       {"/block-policy", DemoSiteDocumentKind::BlockPolicy},
       {"/rules", DemoSiteDocumentKind::ForumRules},
       {"/schedule", DemoSiteDocumentKind::Schedule}}};
  for (const auto& [path, kind] : documents) {
    // Plain copies, because a lambda can't capture a structured binding before C++20. They are
    // captured by value, as the handlers are called after this function and its local array are
    // gone.
    const DemoSiteDocumentKind which = kind;
    const int picture = which == DemoSiteDocumentKind::ForumRules ? 2
                        : which == DemoSiteDocumentKind::Schedule ? 5
                                                                  : -1;
    router.get(path, [which, picture](const HttpRequest& r) {
      const std::string lang = DemoSitePages::languageOf(r);
      return demoSitePagesDocument(demoSiteDocument(which, lang), lang, picture);
    });
  }
  router.get("/topic/*", [](const HttpRequest& r) {
    const std::string lang = DemoSitePages::languageOf(r);
    const std::string forum = demoSitePagesLastSegment(r.path);
    // Forum numbers are compared as text, so "0701" is unknown. The check comes first so that
    // demoTopicArticle is asked just for the three forums it has a topic for.
    if (forum != "101" && forum != "701" && forum != "801") return demoSitePagesMissing(lang);
    return demoSitePagesArticle(demoTopicArticle(forum, lang), lang);
  });
}

}  // namespace devserver
