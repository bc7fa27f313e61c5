// Mapping a live channel list of 500 channels (the "channels" of the live
// API's channel list reply) into KWTVChannel models through the declarative
// JSON mapping the web service uses, beside nlohmann/json reading the same
// fields by hand into plain structs (no checks beyond the types): the ratio
// is what the mapping (numbers from numbers or numeric text with range
// checks, URL parsing, error values) costs over a bare read. Both sides
// parse the same text.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "live/KWTVChannel.h"
#include "webapi/KWJSONAdaptor.h"

namespace {

using nlohmann::json;

// Builds the reply text that both readers parse. Values follow from the index, so the text is the
// same on each run: entry 2 gets uid 5002, channel_id 1002, number_viewer 347, is_following false
// (2 % 3 is 2) and is_streaming true.
std::string listText(int channels) {
  // An explicit array, so that zero channels would still be written as [] and not as null.
  json list = json::array();
  for (int i = 0; i < channels; ++i) {
    const std::string id = std::to_string(1000 + i);
    // Each inner pair starts with a string, which makes the library read the braces as one object
    // and not as an array of arrays.
    list.push_back({{"uid", 5000 + i},
                    {"ownder_uid", 5000 + i},
                    {"owner_nickname", "Streamer " + id},
                    {"owner_username", "streamer" + id},
                    {"channel_id", 1000 + i},
                    {"chat_room_id", 90000 + i},
                    {"name", "Channel " + id},
                    {"alias", "alias" + id},
                    {"profile_pic", "https://live.tolvan.test/pic/" + id + ".png"},
                    {"offline_pic", "https://live.tolvan.test/offline/" + id + ".png"},
                    {"description", "A live channel with a description of a few words"},
                    {"url", "https://live.tolvan.test/" + id},
                    {"follower_count", 1200 + i},
                    {"number_viewer", 345 + i},
                    {"create_time", 1700000000 + i},
                    {"update_time", 1700000100 + i},
                    {"stream_thumbnail", "https://live.tolvan.test/thumb/" + id + ".jpg"},
                    {"is_following", i % 3 == 0},
                    {"is_streaming", i % 2 == 0},
                    {"is_partner", true}});
  }
  // The channels pair needs its own outer braces to become an object; both readers look the list
  // up under reply, then channels.
  return json{{"result", "success"}, {"reply", {{"channels", list}}}}.dump();
}

// One field for each key listText writes. The strings are owned copies, so a PlainChannel outlives
// the JSON tree it was read from.
struct PlainChannel {
  uint64_t uid = 0, ownerUid = 0, channelID = 0, chatRoomID = 0;
  std::string nickname, username, name, alias, profilePic, offlinePic, desc, url, thumbnail;
  uint32_t followerCount = 0, viewersCount = 0, createTime = 0, updateTime = 0;
  bool isFollowing = false, isStreaming = false, isPartner = false;
};

// Malformed text, a missing key or a value of the wrong JSON type throws out of here; numbers are
// converted to the field's width without a range check.
std::vector<PlainChannel> readByHand(const std::string& text) {
  json reply = json::parse(text);
  std::vector<PlainChannel> out;
  // Both at() calls return references into reply, so the list is walked in place and reply has to
  // live until the loop ends.
  for (const auto& c : reply.at("reply").at("channels")) {
    PlainChannel p;
    p.uid = c.at("uid").get<uint64_t>();
    // The key must be spelled exactly as in listText, since at() throws on a key it can't find.
    p.ownerUid = c.at("ownder_uid").get<uint64_t>();
    p.nickname = c.at("owner_nickname").get<std::string>();
    p.username = c.at("owner_username").get<std::string>();
    p.channelID = c.at("channel_id").get<uint64_t>();
    p.chatRoomID = c.at("chat_room_id").get<uint64_t>();
    p.name = c.at("name").get<std::string>();
    p.alias = c.at("alias").get<std::string>();
    p.profilePic = c.at("profile_pic").get<std::string>();
    p.offlinePic = c.at("offline_pic").get<std::string>();
    p.desc = c.at("description").get<std::string>();
    p.url = c.at("url").get<std::string>();
    p.followerCount = c.at("follower_count").get<uint32_t>();
    p.viewersCount = c.at("number_viewer").get<uint32_t>();
    p.createTime = c.at("create_time").get<uint32_t>();
    p.updateTime = c.at("update_time").get<uint32_t>();
    p.thumbnail = c.at("stream_thumbnail").get<std::string>();
    p.isFollowing = c.at("is_following").get<bool>();
    p.isStreaming = c.at("is_streaming").get<bool>();
    p.isPartner = c.at("is_partner").get<bool>();
    out.push_back(std::move(p));
  }
  return out;
}

void BM_ChannelList500(benchmark::State& state) {
  const int count = bench::sized(500, 5);
  // Built once, ahead of runPaired, so that neither side's work includes writing the text.
  const std::string text = listText(count);
  bench::runPaired(
      state,
      [&] {
        json parsed;
        platform::Bytes bytes(text.begin(), text.end());
        // A truthy result means failure here. SkipWithError only marks the run as failed; the
        // lambda carries on to the next statement.
        if (tolvan::KWJSONAdaptor::parsePruningNulls(bytes, parsed)) state.SkipWithError("not JSON");
        auto channels =
            tolvan::KWJSONAdaptor::modelsOfClass<tolvan::KWTVChannel>(parsed["reply"]["channels"]);
        // A mapping that dropped entries would do less work and look faster, so the count has to
        // match.
        if (!channels || channels->size() != static_cast<size_t>(count)) state.SkipWithError("channels lost");
        benchmark::DoNotOptimize(channels);
      },
      [&] { benchmark::DoNotOptimize(readByHand(text)); }, "kwjson_ms", "nlohmann_by_hand_ms");
}
BENCHMARK(BM_ChannelList500)->Unit(benchmark::kMillisecond);

}  // namespace
