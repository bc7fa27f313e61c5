// Mapping a page of 20 older-forum threads, each with its attachments as JSON
// text (a picture, a video-site link, an uploaded video) and HTML content,
// through the forum's declarative mapping (null pruning, the bounded reader,
// the checked conversions, the HTML reader, URL checks), beside nlohmann/json
// reading the same fields by hand into plain structs with libxml2 parsing the
// same contents: the ratio is what the mapping costs over a bare read.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <nlohmann/json.hpp>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "forum/KWForumThreadList.h"
#include "webapi/KWJSONAdaptor.h"

namespace {

using nlohmann::json;

// Generates a forum page as JSON text, then times the declarative mapping against a hand-written
// reader of the same data. The mapping takes the page as bytes and the hand reader as a string,
// both prepared before timing starts. By hand, each thread goes through a second JSON parse for
// its attachments and a libxml2 parse for its content. The mapped thread count is checked on each
// pass, so lost threads are reported instead of shortening the time.
std::string forumPageText(int threads) {
  json list = json::array();
  for (int i = 0; i < threads; ++i) {
    const std::string n = std::to_string(i);
    // The link's last part is nine fixed characters plus one letter twice, eleven in all: thread 3
    // ends in "dd". The letters start over after 26 threads, so threads 0 and 26 share a link.
    json attachments = json::array(
        {{{"type", "image"}, {"image_url", "https://img.tolvan.test/" + n + ".png"}},
         {{"type", "link"}, {"link_url", "https://youtu.be/dQw4w9WgX" + std::string(2, char('a' + i % 26))}},
         {{"type", "video"}, {"video_url", "https://v.tolvan.test/video/" + n + ".mp4"}}});
    // Values derive from the index so that threads differ: thread 3 has thread_id 9003, author_uid
    // 503, liked false, and an update time 100 seconds after its creation. The attachments go in
    // as dumped text, not as a nested array.
    list.push_back({{"forum_id", 12},
                    {"thread_id", 9000 + i},
                    {"author_uid", 500 + i},
                    {"author_name", "Player " + n},
                    {"author_avatar", "https://avatar.tolvan.test/" + n + ".png"},
                    {"create_time", 1700000000 + i},
                    {"update_time", 1700000100 + i},
                    {"liked", i % 2 == 0},
                    {"like_count", i},
                    {"comment_count", 12},
                    {"view_count", 100 + i},
                    {"recommended", false},
                    {"title", "Thread title number " + n},
                    {"content", "<p>Patch notes for <b>week " + n + "</b>:<br/>new heroes &amp; fixes, " +
                                    "balance changes and a <a href=\"https://tolvan.test\">link</a>.</p>"},
                    {"attachments", attachments.dump()},
                    {"followed", false},
                    {"follower_count", 40}});
  }
  return json{{"threads", list}, {"next_offset", threads}}.dump();
}

struct PlainAttachment {
  std::string type, url;
};
struct PlainThread {
  uint64_t forumID = 0, threadID = 0, authorID = 0, likeCount = 0, commentCount = 0, viewCount = 0,
           followers = 0;
  // The page carries whole seconds; get<double>() accepts JSON integers, and a double holds values
  // of this size exactly.
  double createTime = 0, updateTime = 0;
  std::string authorName, authorAvatar, title, content;
  bool liked = false, recommended = false, followed = false;
  std::vector<PlainAttachment> attachments;
};

// Returns the text with tags dropped and entities resolved. Since <br/> adds no characters, week
// 3's content starts "Patch notes for week 3:new heroes & fixes". If libxml2 yields no document,
// the markup comes back unchanged; a document without text gives an empty string.
std::string htmlText(const std::string& html) {
  htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                  HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
  if (!doc) return html;
  xmlChar* text = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(xmlDocGetRootElement(doc)));
  // xmlNodeGetContent hands over a buffer of its own, separate from the document, so it is copied
  // here and then both are freed.
  std::string out = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  xmlFreeDoc(doc);
  return out;
}

// Field types must match forumPageText: a missing key or a wrong JSON type throws out of the
// benchmark.
std::vector<PlainThread> readForumPageByHand(const std::string& text) {
  json page = json::parse(text);
  std::vector<PlainThread> out;
  for (const auto& t : page.at("threads")) {
    PlainThread p;
    p.forumID = t.at("forum_id").get<uint64_t>();
    p.threadID = t.at("thread_id").get<uint64_t>();
    p.authorID = t.at("author_uid").get<uint64_t>();
    p.authorName = t.at("author_name").get<std::string>();
    p.authorAvatar = t.at("author_avatar").get<std::string>();
    p.createTime = t.at("create_time").get<double>();
    p.updateTime = t.at("update_time").get<double>();
    p.liked = t.at("liked").get<bool>();
    p.likeCount = t.at("like_count").get<uint64_t>();
    p.commentCount = t.at("comment_count").get<uint64_t>();
    p.viewCount = t.at("view_count").get<uint64_t>();
    p.recommended = t.at("recommended").get<bool>();
    p.title = t.at("title").get<std::string>();
    p.content = htmlText(t.at("content").get<std::string>());
    for (const auto& a : json::parse(t.at("attachments").get<std::string>())) {
      std::string type = a.at("type").get<std::string>();
      // Each attachment type keeps its address under a different key. Anything other than "link"
      // or "video" falls back to "image_url", and at() throws if that key is absent. The key
      // points at a literal, not into type, so moving type on the next line leaves it valid.
      const char* key = type == "link" ? "link_url" : type == "video" ? "video_url" : "image_url";
      p.attachments.push_back({std::move(type), a.at(key).get<std::string>()});
    }
    p.followed = t.at("followed").get<bool>();
    p.followers = t.at("follower_count").get<uint64_t>();
    out.push_back(std::move(p));
  }
  return out;
}

void BM_ForumThreadPage20(benchmark::State& state) {
  const int count = bench::sized(20, 3);
  const std::string text = forumPageText(count);
  // Copied once up front, so that the conversion to bytes is not charged to the mapping.
  const platform::Bytes bytes(text.begin(), text.end());
  bench::runPaired(
      state,
      [&] {
        json reply;
        // A truthy result means failure here, the reverse of page.ok() below.
        if (tolvan::KWJSONAdaptor::parsePruningNulls(bytes, reply)) state.SkipWithError("not JSON");
        auto page = tolvan::KWJSONAdaptor::modelOfClass<tolvan::KWForumThreadList>(reply);
        // The order matters: the page must be ok before it is dereferenced, and threads must be
        // set before its size is read.
        if (!page.ok() || !page->threads || page->threads->size() != static_cast<size_t>(count))
          state.SkipWithError("threads lost");
        benchmark::DoNotOptimize(page);
      },
      [&] { benchmark::DoNotOptimize(readForumPageByHand(text)); }, "forum_mapping_ms",
      "nlohmann_libxml2_by_hand_ms");
}
BENCHMARK(BM_ForumThreadPage20)->Unit(benchmark::kMillisecond);

}  // namespace
