// Mapping a page of 20 comments with 2 replies each (content, a template with
// a mention scope, an attachment list given as JSON text) through the comment
// models' readers the web API uses, beside nlohmann/json reading the same
// fields by hand into plain structs (no checks beyond the types): the ratio
// is what the checked reading (whole unsigned ids, time texts, the nested
// attachment text, scope classes, re-parenting) costs over a bare read.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "comments/KWComment.h"
#include "platform/foundation/BoundedJSON.h"

namespace {

using nlohmann::json;

// Builds a synthetic comment page as JSON text and times two readers over that same string.
// pageText nests reply objects from commentObject under each comment and serialises the lot, so
// both sides start from raw text and pay for their own parse. The hand reader goes through
// readByHand into readOne, which calls itself for the replies. The benchmark checks the model
// side's comment count on each pass, so a mapping that drops comments cannot pass for a fast one.
json commentObject(int id, bool reply) {
  json extra = {
      {"content", "Comment number " + std::to_string(id) + " for @Bo"},
      {"content_template", "Comment number " + std::to_string(id) + " for {{0}}"},
      {"template_scope",
       json::array({{{"key", "0"}, {"type", "user"}, {"uid", 8}, {"display_name", "@Bo"}}})},
      {"attachments",
       json::array({{{"type", "image"}, {"url", "https://img.tolvan.test/" + std::to_string(id) + ".png"}}})
           .dump()},
      {"tagged_uids", json::array({8})},
      {"type", 1}};
  if (reply) {
    extra["parent_username"] = "Ann";
    extra["parent_uid"] = 7;
  }
  return {{"comment_id", 1000 + id},
          {"uid", 70 + id},
          {"username", "Player " + std::to_string(id)},
          {"avatar", "https://avatar.tolvan.test/" + std::to_string(id) + ".png"},
          {"create_time", 1700000000 + id},
          {"modify_time", std::to_string(1700000100 + id)},
          {"likes", id % 7},
          {"self_like", id % 2},
          {"extra_data", extra}};
}

// Ids step by ten to leave room for the replies: i = 3 gives comment_id 1030 with replies 1031 and
// 1032, so no id repeats within a page. Only top-level comments get "replies" and "reply_list".
std::string pageText(int comments) {
  json list = json::array();
  for (int i = 0; i < comments; ++i) {
    json c = commentObject(i * 10, false);
    c["replies"] = 2;
    c["reply_list"] = json::array({commentObject(i * 10 + 1, true), commentObject(i * 10 + 2, true)});
    list.push_back(std::move(c));
  }
  return json{{"comment_list", list}}.dump();
}

struct PlainComment {
  uint64_t id = 0, uid = 0, likes = 0, replies = 0, parentUID = 0;
  int64_t created = 0;
  std::string modified, username, avatar, content, contentTemplate, parentUsername;
  bool selfLike = false;
  std::vector<std::pair<std::string, std::string>> attachments;
  std::vector<std::pair<std::string, std::string>> scopes;
  std::vector<PlainComment> replyList;
};

// Uses at() and typed get(), so an absent key or a string where a number is expected throws
// instead of leaving a default behind. A field renamed in commentObject must be renamed here too.
PlainComment readOne(const json& c) {
  PlainComment p;
  p.id = c.at("comment_id").get<uint64_t>();
  p.uid = c.at("uid").get<uint64_t>();
  p.username = c.at("username").get<std::string>();
  p.avatar = c.at("avatar").get<std::string>();
  p.created = c.at("create_time").get<int64_t>();
  p.modified = c.at("modify_time").get<std::string>();
  p.likes = c.at("likes").get<uint64_t>();
  // The page sends 0 or 1, and get<bool>() throws on a JSON number, hence the detour through int.
  p.selfLike = c.at("self_like").get<int>() != 0;
  const auto& e = c.at("extra_data");
  p.content = e.at("content").get<std::string>();
  p.contentTemplate = e.at("content_template").get<std::string>();
  for (const auto& s : e.at("template_scope"))
    p.scopes.emplace_back(s.at("key").get<std::string>(), s.at("display_name").get<std::string>());
  // The attachments arrive as a string holding JSON, so they need a second parse. The parsed
  // temporary lives until the loop ends.
  for (const auto& a : json::parse(e.at("attachments").get<std::string>()))
    p.attachments.emplace_back(a.at("type").get<std::string>(), a.at("url").get<std::string>());
  // One test covers both parent fields, since commentObject writes them together.
  if (e.contains("parent_uid")) {
    p.parentUID = e.at("parent_uid").get<uint64_t>();
    p.parentUsername = e.at("parent_username").get<std::string>();
  }
  if (c.contains("replies")) p.replies = c.at("replies").get<uint64_t>();
  // The recursion stops after one level here, because replies carry no list of their own.
  if (c.contains("reply_list"))
    for (const auto& r : c.at("reply_list")) p.replyList.push_back(readOne(r));
  return p;
}

std::vector<PlainComment> readByHand(const std::string& text) {
  json page = json::parse(text);
  std::vector<PlainComment> out;
  for (const auto& c : page.at("comment_list")) out.push_back(readOne(c));
  return out;
}

void BM_CommentPage20(benchmark::State& state) {
  const int count = bench::sized(20, 5);
  // Built before the timed lambdas, so generating the page counts for neither side.
  const std::string text = pageText(count);
  bench::runPaired(
      state,
      [&] {
        auto parsed = platform::parseBoundedJSON(text);
        auto list = tolvan::KWComment::arrayFromJSON(parsed ? (*parsed)["comment_list"] : json());
        if (!list || list->size() != static_cast<size_t>(count)) state.SkipWithError("comments lost");
        benchmark::DoNotOptimize(list);
      },
      [&] { benchmark::DoNotOptimize(readByHand(text)); }, "comments_ms", "nlohmann_by_hand_ms");
}
BENCHMARK(BM_CommentPage20)->Unit(benchmark::kMillisecond);

}  // namespace
