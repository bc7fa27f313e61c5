/*
 * Answers GET /extract with a link preview read from HTML pages held in memory under their URL.
 * The setters and the route handler share pages_ under mutex_; the handler copies the entry it
 * finds and builds its reply from the copy. A scripted failure or oversized reply is answered
 * first; otherwise extract scans the page, folded to lower case, for meta tags and the title. It
 * is a scanner for simple markup, not an HTML parser.
 */
#include "devserver/LinkPreviewExtractor.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"

namespace devserver {
namespace {

// The shared game page of `make run`'s demo chats.
constexpr const char* kDemoPage = R"(<!doctype html>
<html><head>
<meta charset="utf-8">
<title>Tolvan Arena - season 3</title>
<meta property="og:title" content="Arena season 3 is open">
<meta name="description" content="Rank up with your clan &amp; win the season trophy.">
<meta property="og:image" content="https://cdn.tolvan.test/games/arena/s3.png">
<meta property="og:type" content="game">
</head><body><h1>Arena</h1></body></html>)";

// Folds byte by byte, so the result is as long as the input and an offset found in it is valid in
// the original too; extract relies on that.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string decodeEntities(std::string_view text) {
  static const std::pair<std::string_view, std::string_view> kEntities[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"}};
  std::string out;
  // One pass that never looks at its own output: "&amp;lt;" becomes "&lt;", not "<". An entity
  // that is not in the table is copied as it stands.
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == '&') {
      for (const auto& [entity, value] : kEntities) {
        if (text.substr(i, entity.size()) == entity) {
          out += value;
          i += entity.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

std::string linkPreviewExtractorTrim(std::string text) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
  // The search from the back stops at the last character to keep, and base() points just after it.
  // Text of spaces alone is already empty here.
  text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
  return text;
}

// The attributes of one tag's text (after its name, up to ">").
std::map<std::string, std::string> attributes(std::string_view tag) {
  std::map<std::string, std::string> out;
  size_t i = 0;
  while (i < tag.size()) {
    while (i < tag.size() && (std::isspace(static_cast<unsigned char>(tag[i])) || tag[i] == '/')) ++i;
    size_t nameStart = i;
    while (i < tag.size() && tag[i] != '=' && !std::isspace(static_cast<unsigned char>(tag[i])) &&
           tag[i] != '/')
      ++i;
    std::string name = lower(tag.substr(nameStart, i - nameStart));
    // No name here means a stray "=" or the end of the text; the step forward keeps the loop from
    // standing still.
    if (name.empty()) {
      ++i;
      continue;
    }
    std::string value;
    if (i < tag.size() && tag[i] == '=') {
      ++i;
      if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
        char quote = tag[i++];
        size_t end = tag.find(quote, i);
        // A quote that is never closed takes the rest of the tag; i then lies past the end, which
        // the loop conditions tolerate.
        if (end == std::string_view::npos) end = tag.size();
        value = std::string(tag.substr(i, end - i));
        i = end + 1;
      } else {
        size_t start = i;
        while (i < tag.size() && !std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        value = std::string(tag.substr(start, i - start));
      }
    }
    // emplace keeps the first of two attributes with the same name.
    out.emplace(std::move(name), decodeEntities(value));
  }
  return out;
}

}  // namespace

nlohmann::json LinkPreviewExtractor::extract(const std::string& url, std::string_view html) {
  html = html.substr(0, std::min(html.size(), kPageReadLimit));
  const std::string folded = lower(html);
  std::map<std::string, std::string> meta;  // og:title, description, ...
  // Positions come from the folded copy and the text from html, so tags match in any case while
  // values keep theirs. 5 is the length of "<meta".
  for (size_t at = folded.find("<meta"); at != std::string::npos; at = folded.find("<meta", at + 5)) {
    size_t end = folded.find('>', at);
    if (end == std::string::npos) break;
    auto attrs = attributes(html.substr(at + 5, end - at - 5));
    std::string key = lower(attrs.count("property") ? attrs["property"] : attrs["name"]);
    // The first tag for a key wins, and one without content is left out.
    if (!key.empty() && attrs.count("content")) meta.emplace(key, linkPreviewExtractorTrim(attrs["content"]));
  }
  std::optional<std::string> title;
  if (size_t open = folded.find("<title"); open != std::string::npos) {
    size_t start = folded.find('>', open);
    // For "<title>A</title>" open is 0, start 6 and close 8, so the one character at 7 is taken.
    // Without a closing tag there is no title.
    size_t close = start == std::string::npos ? std::string::npos : folded.find("</title", start);
    if (close != std::string::npos)
      title = linkPreviewExtractorTrim(decodeEntities(html.substr(start + 1, close - start - 1)));
  }
  // The built-in page has both titles and no og:description: its title is "Arena season 3 is
  // open", its desc the description tag. Apart from url and type, a key without a source is left
  // out.
  nlohmann::json out = {{"url", url}, {"type", meta.count("og:type") ? meta["og:type"] : "website"}};
  if (meta.count("og:title")) {
    out["title"] = meta["og:title"];
  } else if (title) {
    out["title"] = *title;
  }
  if (meta.count("og:description")) {
    out["desc"] = meta["og:description"];
  } else if (meta.count("description")) {
    out["desc"] = meta["description"];
  }
  if (meta.count("og:image")) out["pic"] = meta["og:image"];
  return out;
}

LinkPreviewExtractor::LinkPreviewExtractor() {
  setPage("https://games.tolvan.test/arena/season3", kDemoPage);
}

void LinkPreviewExtractor::setPage(const std::string& url, std::string html) {
  std::lock_guard lock(mutex_);
  pages_[url] = Page{std::move(html), std::nullopt, 0};
}

void LinkPreviewExtractor::setFailure(const std::string& url, int status) {
  std::lock_guard lock(mutex_);
  pages_[url] = Page{"", status, 0};
}

void LinkPreviewExtractor::setOversized(const std::string& url, size_t replyBytes) {
  std::lock_guard lock(mutex_);
  pages_[url] = Page{"", std::nullopt, replyBytes};
}

void LinkPreviewExtractor::clear() {
  std::lock_guard lock(mutex_);
  pages_.clear();
}

void LinkPreviewExtractor::install(DevServer& server) {
  // The route holds a bare this, so the extractor must outlive the server's use of it.
  server.router().get("/extract", [this](const HttpRequest& r) {
    auto query = r.queryParams();
    auto it = query.find("url");
    if (it == query.end() || it->second.empty()) return HttpResponse::json({{"error", "missing url"}}, 400);
    Page page;
    {
      std::lock_guard lock(mutex_);
      auto found = pages_.find(it->second);
      if (found == pages_.end()) return HttpResponse::json({{"error", "page not found"}}, 404);
      page = found->second;
    }
    if (page.failure) return HttpResponse::json({{"error", "page failed"}}, *page.failure);
    if (page.oversized > 0) {
      return HttpResponse::json(
          {{"url", it->second}, {"title", "Huge"}, {"desc", std::string(page.oversized, 'x')}});
    }
    return HttpResponse::json(extract(it->second, page.html));
  });
}

}  // namespace devserver
