/*
 * Serves a per-forum JSON web API from in-memory maps on the development server, and offers direct
 * setters and getters for seeding and inspecting the same data. A request goes from the router to
 * handle, which takes the mutex, tries prepared answers first and then passes the path segments
 * after the forum ID to route. The helpers below route take no lock of their own and rely on the
 * one handle holds, while the public setters and getters lock for themselves. Threads are stored
 * as plain JSON, and whatever depends on the reader (likes, chosen poll options) or on stored
 * posts is filled in by threadView on the way out. install must run before of can find the
 * instance.
 */
#include "devserver/ForumV2Api.h"

#include <algorithm>
#include <sstream>

#include "devserver/DemoAccount.h"
#include "devserver/DevServer.h"
#include "platform/foundation/JSONNumbers.h"

namespace devserver {

using nlohmann::json;

namespace {

// install appends "*" to this to form the route pattern. handle counts on its three segments: the
// forum ID is read at index 3 and the rest of the path starts at index 4.
constexpr const char* kPrefix = "/api/forum/forums/";

// Empty pieces are dropped, so leading, trailing and doubled slashes make no difference:
// "/api//forum/" gives "api" and "forum".
std::vector<std::string> forumV2ApiSplit(const std::string& path) {
  std::vector<std::string> out;
  std::string piece;
  for (char c : path) {
    if (c == '/') {
      if (!piece.empty()) out.push_back(piece);
      piece.clear();
    } else {
      piece.push_back(c);
    }
  }
  // The last segment has no slash after it, so it is still in piece when the loop ends.
  if (!piece.empty()) out.push_back(piece);
  return out;
}

// A missing key and a value that does not parse as a decimal number both give the fallback, so a
// bad "limit" pages like an absent one instead of failing the request.
uint64_t forumV2ApiQueryNumber(const std::map<std::string, std::string>& q, const std::string& key,
                               uint64_t fallback) {
  auto it = q.find(key);
  if (it == q.end()) return fallback;
  return platform::decimalUInt64(it->second).value_or(fallback);
}

// Shape of the API's error answers: an object with the one field "message".
HttpResponse message(int status, const std::string& text) {
  return HttpResponse::json({{"message", text}}, status);
}

// The size test has to come first: the subtraction is unsigned and would wrap for a suffix longer
// than s.
bool forumV2ApiEndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// Registers one handler for four HTTP methods under the forum prefix and files the instance in the
// registry under the name that of looks up.
std::shared_ptr<ForumV2Api> ForumV2Api::install(DevServer& server) {
  auto api = std::make_shared<ForumV2Api>();
  WebApiRegistry::put(server, "ForumV2Api", api);
  // The router's handler holds only a weak reference, so it does not keep the API alive. Once the
  // last owner lets go, lock() yields null and requests get a 404.
  std::weak_ptr<ForumV2Api> weak = api;
  auto handler = [weak](const HttpRequest& r) {
    auto self = weak.lock();
    return self ? self->handle(r) : HttpResponse::notFound();
  };
  std::string pattern = std::string(kPrefix) + "*";
  for (const char* method : {"GET", "POST", "PUT", "DELETE"}) server.router().add(method, pattern, handler);
  return api;
}

// The name must stay the same as the one install puts the instance under.
std::shared_ptr<ForumV2Api> ForumV2Api::of(const DevServer& server) {
  return WebApiRegistry::of<ForumV2Api>(server, "ForumV2Api");
}

// The one clock for sessions, timestamps and poll expiry. It counts in seconds, as the 3600 per
// hour in the demo data shows.
int64_t ForumV2Api::now() const {
  return webApiNow();
}

// The key is what a client later sends in the "Session-Key" header; userOf turns it back into the
// uid.
void ForumV2Api::addSession(const std::string& key, uint64_t uid) {
  std::lock_guard lock(mutex_);
  sessions_.add(key, uid);
}
void ForumV2Api::setDefaultUser(uint64_t uid) {
  std::lock_guard lock(mutex_);
  sessions_.setDefaultUser(uid);
}
// A ban stops writes to threads, posts, replies and post actions with a 403 in route. Reading,
// drafts and follows stay open to a banned user, and the status route reports the flag.
void ForumV2Api::setBanned(uint64_t uid, bool banned) {
  std::lock_guard lock(mutex_);
  if (banned)
    banned_.insert(uid);
  else
    banned_.erase(uid);
}
// An empty set means no restriction: the status route then reports can_create_vote as true for
// every user. Once one uid is in the set, users outside it get false.
void ForumV2Api::setPollMakers(std::set<uint64_t> uids) {
  std::lock_guard lock(mutex_);
  pollMakers_ = std::move(uids);
}

// Fills forum 701 with 45 threads, posts, polls, drafts and side content, and leaves forum 801
// empty. The demo user becomes the default user and the sole poll maker. The setters called here
// lock for themselves, so this method takes the mutex only around its own direct access to
// forums_.
void ForumV2Api::addDemoForums(uint64_t demoUID, uint64_t bannedUID) {
  struct Author {
    uint64_t uid;
    std::string name;
  };
  std::vector<Author> authors;
  for (uint64_t uid : {uint64_t{10002}, uint64_t{10004}, uint64_t{10005}, uint64_t{10007}, demoUID})
    authors.push_back({uid, demoUserName(uid)});
  static const char* kTitles[] = {"Patch notes for the new season", "Looking for a squad tonight",
                                  "Best builds for the new hero",   "Screenshots from the weekend event",
                                  "Bug: the lobby freezes",         "Guide: climbing the ladder fast",
                                  "Fan art of the season",          "Which map is your favourite?",
                                  "Tournament highlights",          "Tips for new players"};
  // What each kind of thread says, in the placeholder format of the
  // editor (no braces of its own).
  static const char* kBodies[] = {
      "The new season starts on Saturday. Ranked points reset, two new maps join the pool and the "
      "shop rotates every day at noon.\n\nFull notes are on the news page; tell us what you think below.",
      "Two of us are looking for a third and fourth tonight from about eight. Casual but we like to win. "
      "Voice chat is a plus, not a must.",
      "I have been testing the new hero all week. Speed boots early and the shield second feels strongest; "
      "the burst build falls off after the first tower.\n\nWhat are you running?",
      "A few shots from the weekend event. The fireworks over the harbour map were worth the queue.",
      "Since the last patch the lobby freezes for me after every second match. Restarting the game helps "
      "for a while. Anyone else?",
      "Play your two best heroes only, watch your own replays and take a break after two losses in a row. "
      "That got me from silver to diamond in a month.",
      "My drawing of the season's new hero. Took about six evenings, mostly the armour.",
      "Harbour, canyon or summit? I keep picking canyon for the long lanes.",
      "The best moments from the cup: the triple save in the final, the comeback in the semis and a "
      "very lucky last shot.",
      "Welcome! Finish the tutorial for the free hero, join a clan for the weekly chest and do not spend "
      "crystals on skins before you have a full team."};
  constexpr uint64_t f = 701;
  // Fifty hours back, with one thread per hour: thread 45 is dated five hours ago, so no demo
  // thread lies in the future.
  const int64_t base = now() - 50 * 3600;
  for (const auto& a : authors) setUserName(a.uid, a.name);
  setPollMakers({demoUID});
  setBanned(bannedUID, true);
  setDefaultUser(demoUID);
  // Everything is derived from i, so each run gives the same threads apart from the clock. Title
  // and body share an index and therefore match: i = 11 takes entry 0 of both, author 0, and ends
  // in "#11".
  for (int i = 1; i <= 45; ++i) {
    const Author& a = authors[(i - 1) % 5];
    json t = makeThread(static_cast<uint64_t>(i), a.uid,
                        std::string(kTitles[(i - 1) % 10]) + " #" + std::to_string(i));
    t["content"] = kBodies[(i - 1) % 10];
    t["create_time"] = base + i * 3600;
    // Adds 0 to 40 minutes after creation, so update order differs a little from creation order: i
    // = 3 gives 21 % 5 = 1, that is 600 seconds.
    t["update_time"] = base + i * 3600 + ((i * 7) % 5) * 600;
    // Cycles through 1 to 4, the IDs given to setCategories below; i = 43 gives 1 + 3 = 4.
    t["category"] = 1 + i % 4;
    t["author"]["tag_id"] = 1 + i % 5;
    t["stats"]["view_count"] = 40 + i * 13;
    t["stats"]["like_count"] = (i * 7) % 23;
    t["stats"]["is_recommended"] = i == 44;
    // The conditions below are independent, so a thread may have no attachment, one or several:
    // thread 42 is divisible by 3 and by 7 and gets both an image and a link.
    json attachments = json::array();
    if (i % 3 == 0)
      attachments.push_back({{"type", "image"},
                             {"image_url", "https://forum-pictures.tolvan.test/thumb/forum101_" +
                                               std::to_string(i) + "_1.jpg"}});
    if (i % 7 == 0)
      attachments.push_back({{"type", "link"}, {"link_url", "https://forum-web.tolvan.test/news/7"}});
    // Thread 43 was created seven hours ago and runs for seven days, so it accepts votes. Thread
    // 38 is the closed counterpart.
    const bool openPoll = i == 43, endedPoll = i == 38;
    if (openPoll || endedPoll) {
      attachments.push_back(
          {{"type", "vote"},
           {"options", openPoll ? json::array({{{"content", "Speed boots first"}, {"option_id", 1}},
                                               {{"content", "Shield first"}, {"option_id", 2}}})
                                : json::array({{{"content", "Harbour"}, {"option_id", 1}},
                                               {{"content", "Canyon"}, {"option_id", 2}}})},
           {"multiple_choice", false},
           {"valid_period", openPoll ? 7 * 86400 : 86400}});
      // Moves the thread five days back while its poll lasts one day, so vote answers Ended. With
      // the hourly date from above it would be only twelve hours old and still open.
      if (endedPoll) t["create_time"] = now() - 5 * 86400;
      // The figures have to agree with each other: in these single-choice polls the option counts
      // add up to the voters, 8 + 4 = 12 and 18 + 12 = 30.
      t["vote_result"] = {
          {"voted_uids_count", openPoll ? 12 : 30},
          {"option_stats", json::array({{{"option_id", 1}, {"voted_count", openPoll ? 8 : 18}},
                                        {{"option_id", 2}, {"voted_count", openPoll ? 4 : 12}}})},
          {"user_option_ids", json::array()}};
    }
    t["attachments"] = attachments;
    putThread(f, std::move(t));
    // Every fourth thread has a few posts (its row counts them).
    if (i % 4 == 0) {
      // Locked only after putThread has returned, since that method takes the same mutex itself.
      std::lock_guard lock(mutex_);
      auto& posts = forums_[f].threads[static_cast<uint64_t>(i)].posts;
      // One to three posts, depending on i: thread 12 gets 1, thread 4 gets 2 and thread 8 gets 3.
      for (int k = 0; k < 1 + i % 3; ++k) {
        // The offset keeps a thread's author from replying to their own thread and gives each post
        // a different writer: for i = 8 the author has index 2 and the posts come from 4, 0 and 1.
        const Author& by = authors[(i + k + 1) % authors.size()];
        posts.push_back({{"post_id", ++nextID_},
                         {"uid", by.uid},
                         {"username", by.name},
                         {"content", std::string(kTitles[(i + k) % 10]) + "? Count me in."},
                         {"floor", k + 2},
                         {"create_time", base + i * 3600 + (k + 1) * 600},
                         {"attachments", json::array()}});
      }
    }
  }
  // The forum's categories as its moderators name them (as the older
  // forum's tags are: none reads as one of the app's own words).
  setCategories(f, json::array({{{"id", 1}, {"name", "Announcements"}},
                                {{"id", 2}, {"name", "Guides"}},
                                {{"id", 3}, {"name", "Team finder"}},
                                {{"id", 4}, {"name", "Art"}}}));
  setStickies(
      f,
      json::array({{{"title", "Forum rules"}, {"link_url", "https://forum-web.tolvan.test/rules"}},
                   {{"title", "Season schedule"}, {"link_url", "https://forum-web.tolvan.test/schedule"}}}));
  setTopic(
      f,
      {{"link_url", "https://forum-web.tolvan.test/topic/701"},
       {"image_url", "https://forum-pictures.tolvan.test/thumb/forum101_topic.jpg"},
       {"title", "This week: show us your best play"},
       {"post_count", 3},
       {"post_list",
        json::array(
            {{{"username", "Aino"}, {"content", "Mine is the triple save!"}, {"attachments", json::array()}},
             {{"username", "Chidi"}, {"content", "Clip coming tonight"}, {"attachments", json::array()}}})}});
  setSpecialUsers(f, {10002});
  // putDraft files a draft under its own draft_id, so the two drafts need different IDs or the
  // second would replace the first.
  putDraft(demoUID, f,
           {{"draft_id", 1},
            {"category", 2},
            {"title", "My build notes"},
            {"content", "Half written"},
            {"attachments", json::array()},
            {"update_time", now() - 3600}});
  putDraft(demoUID, f,
           {{"draft_id", 2},
            {"category", 1},
            {"title", "Poll: next event?"},
            {"content", "Pick one"},
            {"attachments", json::array({{{"type", "vote"},
                                          {"options", json::array({{{"content", "Raid"}, {"option_id", 1}},
                                                                   {{"content", "Race"}, {"option_id", 2}}})},
                                          {"multiple_choice", false},
                                          {"valid_period", 3 * 86400}}})},
            {"update_time", now() - 600}});
  std::lock_guard lock(mutex_);
  // Indexing the map is enough to create the forum, with no threads in it.
  forums_[801];
}

// Names set here take precedence over demoUserName wherever a writer or followee is named. A
// thread copies the name when it is built, so a later change does not reach existing threads.
void ForumV2Api::setUserName(uint64_t uid, const std::string& name) {
  std::lock_guard lock(mutex_);
  names_[uid] = name;
}

// Builds a complete thread with default fields, which callers then overwrite one by one. It reads
// names_ without locking, because seedThreads and the request path call it with the mutex already
// held. The post_count and liked values are placeholders that threadView replaces where it can.
json ForumV2Api::makeThread(uint64_t threadID, uint64_t authorUID, const std::string& title) const {
  auto name = names_.find(authorUID);
  int64_t t = now();
  return {{"thread_id", threadID},
          {"author",
           {{"uid", authorUID},
            {"name", name == names_.end() ? demoUserName(authorUID) : name->second},
            {"avatar", "https://avatar.tolvan.test/" + std::to_string(authorUID) + ".png"}}},
          {"attachments", json::array()},
          {"create_time", t},
          {"update_time", t},
          {"title", title},
          {"content", "Content of " + title},
          {"stats",
           {{"view_count", 0},
            {"liked", false},
            {"like_count", 0},
            {"score", 0},
            {"favorited", false},
            {"post_count", 0},
            {"is_recommended", false},
            {"disliked", false}}}};
}

// IDs run from 1 to count, so seeding a forum again overwrites the JSON of threads with the same
// IDs but keeps their posts and votes.
void ForumV2Api::seedThreads(uint64_t forumID, int count, uint64_t authorUID) {
  std::lock_guard lock(mutex_);
  for (int i = 1; i <= count; ++i) {
    auto id = static_cast<uint64_t>(i);
    forums_[forumID].threads[id].json = makeThread(id, authorUID, "Thread " + std::to_string(i));
  }
}

// Replaces only the JSON: posts and votes already stored under the ID survive. The JSON should
// carry a "thread_id", as a thread without one is filed under 0.
void ForumV2Api::putThread(uint64_t forumID, json thread) {
  std::lock_guard lock(mutex_);
  // Has to be read before the move below empties the thread.
  uint64_t id = thread.value("thread_id", uint64_t{0});
  forums_[forumID].threads[id].json = std::move(thread);
}

// Gives the thread as a request by this viewer would show it, not the raw stored JSON; no value
// means the forum or the thread is not there. Unlike the setters, it does not create a forum by
// asking for it.
std::optional<json> ForumV2Api::thread(uint64_t forumID, uint64_t threadID,
                                       std::optional<uint64_t> viewer) const {
  std::lock_guard lock(mutex_);
  auto f = forums_.find(forumID);
  if (f == forums_.end()) return std::nullopt;
  auto t = f->second.threads.find(threadID);
  if (t == f->second.threads.end()) return std::nullopt;
  return threadView(t->second, viewer);
}

// Makes a copy for one reader, leaving the stored thread untouched. Without a viewer, "liked"
// stays as stored and no poll option is marked as chosen. Callers hold the mutex.
json ForumV2Api::threadView(const Thread& thread, std::optional<uint64_t> viewer) const {
  json out = thread.json;
  // Counted from the stored posts each time, so code that adds posts need not keep the number in
  // the JSON up to date.
  out["stats"]["post_count"] = thread.posts.size();
  if (viewer) {
    const auto mine = reactions_.find({*viewer, out.value("thread_id", uint64_t{0})});
    out["stats"]["liked"] = mine != reactions_.end() && mine->second.count("like") > 0;
  }
  if (out.contains("vote_result") && out["vote_result"].is_object()) {
    // A missing viewer is mapped to end(), the same result as a viewer who has not voted, so both
    // get an empty array on the next line.
    const auto voted = viewer ? thread.votes.find(*viewer) : thread.votes.end();
    out["vote_result"]["user_option_ids"] = voted == thread.votes.end() ? json::array() : json(voted->second);
  }
  return out;
}

namespace {

// A thread's poll: its first "vote" attachment (a posted thread holds its
// attachments as the editor's JSON text).
json forumV2ApiPollOf(const json& thread) {
  json list = thread.contains("attachments") ? thread["attachments"] : json::array();
  // Parsed with exceptions off: text that is not JSON gives a discarded value, which is no array,
  // and the thread then counts as having no poll.
  if (list.is_string()) list = json::parse(list.get<std::string>(), nullptr, false);
  if (list.is_array())
    for (const auto& a : list)
      if (a.is_object() && a.value("type", "") == "vote" && a.contains("options") && a["options"].is_array())
        return a;
  // Becomes a JSON null, which vote tests for to answer NoPoll.
  return nullptr;
}

}  // namespace

// Checks everything before changing anything, so each outcome other than Counted leaves the thread
// as it was. Example: options 1 and 2 stand at 8 and 4 with 12 voters; a vote for 1 makes that 9
// and 4 with 13.
ForumV2Api::VoteOutcome ForumV2Api::vote(uint64_t forumID, uint64_t threadID, uint64_t uid,
                                         std::vector<uint32_t> optionIDs) {
  std::lock_guard lock(mutex_);
  auto f = forums_.find(forumID);
  if (f == forums_.end()) return VoteOutcome::NoThread;
  auto t = f->second.threads.find(threadID);
  if (t == f->second.threads.end()) return VoteOutcome::NoThread;
  Thread& thread = t->second;
  const json poll = forumV2ApiPollOf(thread.json);
  if (poll.is_null()) return VoteOutcome::NoPoll;
  const int64_t created = platform::jsonIntegerAt<int64_t>(thread.json, "create_time").value_or(0);
  const int64_t period = platform::jsonIntegerAt<int64_t>(poll, "valid_period").value_or(0);
  // The period's last moment is already outside: with 86400 seconds, a vote exactly one day after
  // creation is refused. A poll without a usable period reads as 0 and counts as ended.
  if (period <= 0 || now() - created >= period) return VoteOutcome::Ended;
  if (thread.votes.count(uid)) return VoteOutcome::AlreadyVoted;
  // Sorting serves two later steps: unique removes only neighbouring duplicates, and the binary
  // search further down needs order. A single-choice vote sent as {1, 1} becomes {1} and is
  // accepted.
  std::sort(optionIDs.begin(), optionIDs.end());
  optionIDs.erase(std::unique(optionIDs.begin(), optionIDs.end()), optionIDs.end());
  const bool several = poll.value("multiple_choice", false);
  if (optionIDs.empty() || (!several && optionIDs.size() > 1)) return VoteOutcome::BadChoice;
  // Only IDs the poll itself offers can be voted for; one unknown ID rejects the whole vote rather
  // than being skipped.
  std::set<uint32_t> known;
  for (const auto& option : poll["options"])
    if (auto id = platform::jsonIntegerAt<uint32_t>(option, "option_id")) known.insert(*id);
  for (uint32_t id : optionIDs)
    if (!known.count(id)) return VoteOutcome::BadChoice;
  // A poll posted by a user starts without a result, so the object and its list are created at the
  // first vote.
  json& result = thread.json["vote_result"];
  if (!result.is_object()) result = {{"voted_uids_count", 0}, {"option_stats", json::array()}};
  if (!result["option_stats"].is_array()) result["option_stats"] = json::array();
  // Gives every offered option a row, with 0 votes if it had none, so the counting loop finds a
  // row for each chosen ID and readers see unchosen options too.
  for (uint32_t id : known) {
    bool listed = false;
    for (const auto& stat : result["option_stats"])
      listed = listed || platform::jsonIntegerAt<uint32_t>(stat, "option_id") == id;
    if (!listed) result["option_stats"].push_back({{"option_id", id}, {"voted_count", 0}});
  }
  // Goes up by one per voter however many options were chosen, so in a multiple-choice poll the
  // option counts may add up to more than this.
  result["voted_uids_count"] = platform::jsonIntegerAt<uint64_t>(result, "voted_uids_count").value_or(0) + 1;
  for (auto& stat : result["option_stats"]) {
    const auto id = platform::jsonIntegerAt<uint32_t>(stat, "option_id");
    if (id && std::binary_search(optionIDs.begin(), optionIDs.end(), *id))
      stat["voted_count"] = platform::jsonIntegerAt<uint64_t>(stat, "voted_count").value_or(0) + 1;
  }
  // The chosen options belong to one user and must not sit in the shared JSON; threadView fills
  // them in for each viewer from thread.votes.
  result.erase("user_option_ids");
  // This entry is also what makes a second vote by the same user AlreadyVoted.
  thread.votes[uid] = std::move(optionIDs);
  return VoteOutcome::Counted;
}

// Returns whether the thread exists, not whether anything changed: liking twice gives true both
// times and counts once.
bool ForumV2Api::setThreadLiked(uint64_t forumID, uint64_t threadID, uint64_t uid, bool liked) {
  std::lock_guard lock(mutex_);
  auto f = forums_.find(forumID);
  if (f == forums_.end()) return false;
  auto t = f->second.threads.find(threadID);
  if (t == f->second.threads.end()) return false;
  auto& mine = reactions_[{uid, threadID}];
  // insert and erase report whether the set really changed, which keeps like_count from moving on
  // a repeated like or on taking back a like that was never given.
  const bool changed = liked ? mine.insert("like").second : mine.erase("like") > 0;
  if (changed) {
    json& stats = t->second.json["stats"];
    const int64_t count = stats.value("like_count", int64_t{0}) + (liked ? 1 : -1);
    // The stored count may have been seeded apart from the reactions, so it is held at 0 rather
    // than going negative.
    stats["like_count"] = std::max<int64_t>(0, count);
  }
  return true;
}

size_t ForumV2Api::threadCount(uint64_t forumID) const {
  std::lock_guard lock(mutex_);
  auto f = forums_.find(forumID);
  return f == forums_.end() ? 0 : f->second.threads.size();
}

void ForumV2Api::setCategories(uint64_t forumID, json categories) {
  std::lock_guard lock(mutex_);
  forums_[forumID].categories = std::move(categories);
}
void ForumV2Api::setStickies(uint64_t forumID, json stickies) {
  std::lock_guard lock(mutex_);
  forums_[forumID].stickies = std::move(stickies);
}
void ForumV2Api::setTopic(uint64_t forumID, json topic) {
  std::lock_guard lock(mutex_);
  forums_[forumID].topic = std::move(topic);
}
// These uids are only listed by the "users/special/list" route; the status route reports "special"
// as false regardless of them.
void ForumV2Api::setSpecialUsers(uint64_t forumID, std::vector<uint64_t> uids) {
  std::lock_guard lock(mutex_);
  forums_[forumID].specialUsers = std::move(uids);
}

// Drafts are kept per user and forum. An existing draft with the same "draft_id" is replaced.
// Include "update_time", since draftsOfMe reads it from each draft without a default.
void ForumV2Api::putDraft(uint64_t uid, uint64_t forumID, json draft) {
  std::lock_guard lock(mutex_);
  // Read before the move, which would leave nothing to read the ID from.
  uint64_t id = draft.value("draft_id", uint64_t{0});
  drafts_[{uid, forumID}][id] = std::move(draft);
}

std::vector<json> ForumV2Api::drafts(uint64_t uid, uint64_t forumID) const {
  std::lock_guard lock(mutex_);
  std::vector<json> out;
  auto it = drafts_.find({uid, forumID});
  if (it != drafts_.end())
    for (const auto& [id, d] : it->second) out.push_back(d);
  return out;
}

// One entry per draft deleted through the API, in order of deletion; the entry stays after the
// draft is gone.
std::vector<std::string> ForumV2Api::draftDeleteReasons() const {
  std::lock_guard lock(mutex_);
  return draftDeleteReasons_;
}

// Replaces the whole set and leaves follower counts alone; set those with setFollowerCount if they
// should agree.
void ForumV2Api::setFollowees(uint64_t uid, std::set<uint64_t> followees) {
  std::lock_guard lock(mutex_);
  follows_[uid] = std::move(followees);
}

std::set<uint64_t> ForumV2Api::followees(uint64_t uid) const {
  std::lock_guard lock(mutex_);
  auto it = follows_.find(uid);
  return it == follows_.end() ? std::set<uint64_t>{} : it->second;
}
void ForumV2Api::setFollowerCount(uint64_t uid, uint64_t count) {
  std::lock_guard lock(mutex_);
  followerCounts_[uid] = count;
}
// A copy of the user's action names for this ID. Post actions, thread likes and favorites share
// the one map, told apart by the ID and the action's name.
std::set<std::string> ForumV2Api::reactions(uint64_t uid, uint64_t postID) const {
  std::lock_guard lock(mutex_);
  auto it = reactions_.find({uid, postID});
  return it == reactions_.end() ? std::set<std::string>{} : it->second;
}
std::vector<json> ForumV2Api::posts(uint64_t forumID, uint64_t threadID) const {
  std::lock_guard lock(mutex_);
  auto f = forums_.find(forumID);
  if (f == forums_.end()) return {};
  auto t = f->second.threads.find(threadID);
  return t == f->second.threads.end() ? std::vector<json>{} : t->second.posts;
}
// Stores the post as given, without assigning an ID, floor or time. Give it a "post_id" if
// requests are to edit it or change its dislike count.
void ForumV2Api::putPost(uint64_t forumID, uint64_t threadID, json post) {
  std::lock_guard lock(mutex_);
  forums_[forumID].threads[threadID].posts.push_back(std::move(post));
}
// Favorites are what the thread list returns for "filter=2"; they do not touch the thread's
// statistics.
void ForumV2Api::setFavorite(uint64_t uid, uint64_t threadID, bool favorite) {
  std::lock_guard lock(mutex_);
  if (favorite)
    reactions_[{uid, threadID}].insert("favorite");
  else
    reactions_[{uid, threadID}].erase("favorite");
}
std::vector<json> ForumV2Api::replies(uint64_t postID) const {
  std::lock_guard lock(mutex_);
  auto it = replies_.find(postID);
  return it == replies_.end() ? std::vector<json>{} : it->second;
}

// Prepares a fixed answer that handle gives before any routing or session check. The method may be
// "*", and a null body sends just the status. A positive times is used up by that many matches,
// while 0 or less lasts until clearAnswers. If several match, the one added first wins.
void ForumV2Api::setAnswer(const std::string& method, const std::string& pathSuffix, int status, json body,
                           int times) {
  std::lock_guard lock(mutex_);
  answers_.push_back({method, pathSuffix, status, std::move(body), times});
}
void ForumV2Api::clearAnswers() {
  std::lock_guard lock(mutex_);
  answers_.clear();
}

// An absent header and an unknown key both give no value; route looks at the header again to tell
// the two apart. Takes no lock, as handle already holds it.
std::optional<uint64_t> ForumV2Api::userOf(const HttpRequest& request) const {
  auto key = request.header("Session-Key");
  if (!key) return std::nullopt;
  return sessions_.userOf(*key, now());
}

HttpResponse ForumV2Api::handle(const HttpRequest& request) {
  // Held until the response is finished, so each request sees and changes the maps as one step.
  // Code reached from here works on the maps directly instead of through the locking setters and
  // getters.
  std::lock_guard lock(mutex_);
  for (auto it = answers_.begin(); it != answers_.end(); ++it) {
    // "path?text": the query must hold the text too.
    std::string suffix = it->suffix, inQuery;
    // Works on copies, so the stored suffix keeps its "?text" for the next request. Without a "?"
    // the query text stays empty, and an empty text is found in any query.
    if (auto q = suffix.find('?'); q != std::string::npos) {
      inQuery = suffix.substr(q + 1);
      suffix.resize(q);
    }
    if ((it->method == "*" || it->method == request.method) && forumV2ApiEndsWith(request.path, suffix) &&
        request.query.find(inQuery) != std::string::npos) {
      // Built before the entry can be erased, because the body it uses lives in that entry.
      HttpResponse answer =
          it->body.is_null() ? HttpResponse::empty(it->status) : HttpResponse::json(it->body, it->status);
      // With times at 1 the first match brings it to 0 and removes the entry. Erasing invalidates
      // the iterator, which is fine only because the function returns straight after.
      if (it->times > 0 && --it->times == 0) answers_.erase(it);
      return answer;
    }
  }
  auto query = request.queryParams();
  // Session keys are accepted in the header alone; a client that puts one in the address gets a
  // 400 even if its header is right.
  if (query.count("session_key") || query.count("sessionKey")) return message(400, "session key in query");
  auto parts = forumV2ApiSplit(request.path);
  // api forum forums <id> ...
  if (parts.size() < 5) return HttpResponse::notFound();
  auto forumID = platform::decimalUInt64(parts[3]);
  if (!forumID) return HttpResponse::notFound();
  HttpResponse response = route(request, *forumID, std::vector<std::string>(parts.begin() + 4, parts.end()));
  // The demo's pictures are served by this server under "/thumb/": their
  // addresses name the host the request came to.
  static const std::string kPictures = "https://forum-pictures.tolvan.test/thumb/";
  const auto host = request.header("Host");
  // Without a host there is nothing to point the pictures to, so the stored addresses go out
  // unchanged. Prepared answers returned above are not rewritten either.
  if (!host || host->empty()) return response;
  const std::string here = "https://" + *host + "/thumb/";
  // The search resumes behind the inserted text, so a replacement is never scanned again and the
  // loop ends whatever the host contains.
  for (size_t at = response.body.find(kPictures); at != std::string::npos;
       at = response.body.find(kPictures, at + here.size()))
    response.body.replace(at, kPictures.size(), here);
  return response;
}

// Picks the action by the first segment, the number of segments and the method; what matches
// nothing ends in a 404. rest must not be empty. Runs under the lock taken in handle.
HttpResponse ForumV2Api::route(const HttpRequest& request, uint64_t forumID,
                               const std::vector<std::string>& rest) {
  const std::string& m = request.method;
  auto viewer = userOf(request);
  const bool hasKeyHeader = request.header("Session-Key").has_value();
  // A key that is sent but not recognised fails even on routes open to anonymous readers, so a
  // client notices an expired session instead of quietly being treated as a guest.
  if (hasKeyHeader && !viewer) return message(401, "error_session");
  // Creates the forum if it is new, so reading an unknown forum ID gives empty lists rather than a
  // 404.
  Forum& forum = forums_[forumID];
  // Returns the error to send, or nothing if the caller may go on; hence the "if (auto e = ...)
  // return *e" at each use. After it passes, *viewer may be read.
  auto requireUser = [&]() -> std::optional<HttpResponse> {
    if (!viewer) return message(401, "error_session");
    return std::nullopt;
  };
  // Checks the session first, so an anonymous caller gets 401 and only a known, banned user gets
  // 403.
  auto requireWriter = [&]() -> std::optional<HttpResponse> {
    if (auto e = requireUser()) return e;
    if (banned_.count(*viewer)) return message(403, "ERROR_USER_BAN");
    return std::nullopt;
  };
  const json body = request.json();
  const size_t n = rest.size();

  if (rest[0] == "users" && n == 2 && rest[1] == "status" && m == "GET") {
    if (auto e = requireUser()) return *e;
    return HttpResponse::json({{"uid", *viewer},
                               {"banned", banned_.count(*viewer) > 0},
                               {"can_create_vote", pollMakers_.empty() || pollMakers_.count(*viewer) > 0},
                               {"is_admin", false},
                               {"special", false},
                               {"min_create_vote_user_level", 0}});
  }
  if (rest[0] == "users" && n == 3 && rest[1] == "special" && rest[2] == "list" && m == "GET")
    return HttpResponse::json({{"uids", forum.specialUsers}});
  if (rest[0] == "sticky" && n == 1 && m == "GET")
    return HttpResponse::json({{"sticky_threads", forum.stickies}});
  if (rest[0] == "topic" && n == 1 && m == "GET") {
    if (!forum.topic) return HttpResponse::notFound();
    return HttpResponse::json(*forum.topic);
  }
  if (rest[0] == "category" && n == 2 && rest[1] == "list" && m == "GET")
    return HttpResponse::json({{"category_list", forum.categories}});

  if (rest[0] == "threads") {
    if (n == 1 && m == "GET") return threadList(request, forumID, viewer);
    // Must come before the second segment is read as a thread ID, since "search" is no number and
    // would end in a 404.
    if (n == 2 && rest[1] == "search" && m == "POST") return search(request, forumID, viewer);
    if (n == 1 && m == "POST") {
      if (auto e = requireWriter()) return *e;
      if (!body.is_object() || !body.contains("title")) return message(400, "error_params");
      // Threads, posts, replies and drafts draw from this one counter, so IDs handed out by it do
      // not repeat between kinds.
      uint64_t id = ++nextID_;
      forum.threads[id].json = threadFromPayload(id, *viewer, body);
      return HttpResponse::json({{"thread_id", id}});
    }
    // With a single segment there is no ID, so methods other than GET and POST on "threads" fall
    // into the 404 below.
    auto threadID = n >= 2 ? platform::decimalUInt64(rest[1]) : std::nullopt;
    if (!threadID) return HttpResponse::notFound();
    auto t = forum.threads.find(*threadID);
    if (n == 2) {
      if (m == "GET") {
        if (t == forum.threads.end()) return HttpResponse::notFound();
        return HttpResponse::json(threadView(t->second, viewer));
      }
      // Comes before the existence test, so an anonymous or banned writer gets 401 or 403 even for
      // a thread that is not there.
      if (auto e = requireWriter()) return *e;
      if (t == forum.threads.end()) return HttpResponse::notFound();
      if (m == "PUT") {
        json updated = threadFromPayload(*threadID, *viewer, body);
        // threadFromPayload stamps the current time, so the original creation time is carried
        // over; a poll's end is reckoned from it. Only the JSON is replaced, and the posts stay.
        updated["create_time"] = t->second.json["create_time"];
        t->second.json = updated;
        return HttpResponse::empty(200);
      }
      if (m == "DELETE") {
        // Only the thread's author may delete it. Its posts and votes are members of the same
        // entry and go with it.
        if (t->second.json["author"].value("uid", uint64_t{0}) != *viewer)
          return message(403, "error_user_no_permission");
        forum.threads.erase(t);
        return HttpResponse::empty(200);
      }
    }
    if (t == forum.threads.end()) return HttpResponse::notFound();
    if (n == 3 && rest[2] == "posts" && m == "POST") {
      if (auto e = requireWriter()) return *e;
      if (!body.is_object()) return message(400, "error_params");
      uint64_t id = ++nextID_;
      // The post as its page lists it: its writer, floor and time beside
      // what the editor sent (the first floor is the thread's own).
      json post = body;
      const auto name = names_.find(*viewer);
      // Floor 1 is the thread itself, so the first post gets 0 + 2 = 2 and the fourth gets 3 + 2 =
      // 5.
      const int64_t floor = static_cast<int64_t>(t->second.posts.size()) + 2;
      post["post_id"] = id;
      post["uid"] = *viewer;
      post["username"] = name == names_.end() ? demoUserName(*viewer) : name->second;
      post["floor"] = floor;
      post["create_time"] = now();
      post["dislike_count"] = 0;
      post["disliked"] = false;
      t->second.posts.push_back(post);
      return HttpResponse::json({{"post_id", id}, {"floor", floor}});
    }
    auto postID = n >= 4 ? platform::decimalUInt64(rest[3]) : std::nullopt;
    // The order matters: postID is empty when there are fewer than four segments, and only then
    // could rest[2] be out of range.
    if (!postID || rest[2] != "posts") return HttpResponse::notFound();
    if (auto e = requireWriter()) return *e;
    if (n == 4 && m == "PUT") {
      for (auto& p : t->second.posts)
        if (p.value("post_id", uint64_t{0}) == *postID) {
          p["content"] = body.value("content", "");
          return HttpResponse::empty(200);
        }
      return HttpResponse::notFound();
    }
    if (n == 5 && rest[4] == "replies" && m == "POST") {
      if (!body.is_object()) return message(400, "error_params");
      uint64_t id = ++nextID_;
      json reply = body;
      const auto name = names_.find(*viewer);
      reply["reply_id"] = id;
      reply["uid"] = *viewer;
      reply["username"] = name == names_.end() ? demoUserName(*viewer) : name->second;
      reply["create_time"] = now();
      // Replies are kept in a map of their own by post ID, not inside the post, so they appear
      // neither in posts nor in the thread's post_count.
      replies_[*postID].push_back(std::move(reply));
      return HttpResponse::json({{"reply_id", id}});
    }
    if (n == 5 && rest[4] == "actions" && (m == "POST" || m == "DELETE")) {
      std::string action = body.value("action_type", "");
      auto& set = reactions_[{*viewer, *postID}];
      // True only if the user's set really changed. Sending "dislike" twice raises the count once,
      // yet both requests are answered with "added".
      const bool changed = m == "POST" ? set.insert(action).second : set.erase(action) > 0;
      // The post's dislike count follows its users' dislikes.
      if (changed && action == "dislike")
        for (auto& p : t->second.posts)
          if (p.value("post_id", uint64_t{0}) == *postID) {
            const int64_t count = p.value("dislike_count", int64_t{0}) + (m == "POST" ? 1 : -1);
            p["dislike_count"] = std::max<int64_t>(0, count);
          }
      if (m == "POST") return HttpResponse::json({{"status", "added"}});
      return HttpResponse::empty(200);
    }
    return HttpResponse::notFound();
  }

  if (rest[0] == "drafts") {
    if (auto e = requireUser()) return *e;
    // Only the caller's own drafts in this forum are reachable from here, so another user's draft
    // ID gives a 404.
    auto& mine = drafts_[{*viewer, forumID}];
    if (n == 1 && m == "POST") {
      uint64_t id = ++nextID_;
      json draft = {{"draft_id", id},
                    {"category", body.value("category", 0)},
                    {"title", body.value("title", "")},
                    {"content", body.value("content", "")},
                    {"attachments", body.value("attachments", json::array())},
                    {"update_time", now()}};
      mine[id] = draft;
      // The new draft's ID goes out under the name "thread_id", not "draft_id"; clients have to
      // read it from there.
      return HttpResponse::json({{"thread_id", id}});
    }
    auto draftID = n == 2 ? platform::decimalUInt64(rest[1]) : std::nullopt;
    if (!draftID) return HttpResponse::notFound();
    auto d = mine.find(*draftID);
    if (d == mine.end()) return HttpResponse::notFound();
    // The draft is replaced in full rather than merged: a field left out of the request goes back
    // to its default and does not keep its old value.
    if (m == "PUT") {
      d->second["title"] = body.value("title", "");
      d->second["content"] = body.value("content", "");
      d->second["category"] = body.value("category", 0);
      d->second["attachments"] = body.value("attachments", json::array());
      d->second["update_time"] = now();
      return HttpResponse::empty(200);
    }
    if (m == "DELETE") {
      // Noted before the draft is erased, for draftDeleteReasons to hand out later.
      draftDeleteReasons_.push_back(body.value("delete_reason", ""));
      mine.erase(d);
      return HttpResponse::empty(200);
    }
    return HttpResponse::notFound();
  }
  if (rest[0] == "me" && n == 2 && rest[1] == "drafts" && m == "GET") {
    if (auto e = requireUser()) return *e;
    return draftsOfMe(request, forumID, *viewer);
  }

  if (rest[0] == "followees" && n == 1 && m == "GET") {
    if (auto e = requireUser()) return *e;
    json list = json::array();
    for (uint64_t uid : follows_[*viewer]) {
      auto name = names_.find(uid);
      list.push_back({{"uid", uid}, {"name", name == names_.end() ? demoUserName(uid) : name->second}});
    }
    return HttpResponse::json({{"followee_list", list}});
  }
  if (rest[0] == "followers" && n == 1 && m == "GET") {
    if (auto e = requireUser()) return *e;
    json list = json::array();
    // The uids are separated by white space. A single one that does not parse fails the whole
    // request, and an empty list gives an empty answer.
    std::istringstream uids(request.queryParams()["target_uids"]);
    std::string text;
    while (uids >> text) {
      auto uid = platform::decimalUInt64(text);
      if (!uid) return message(400, "error_params");
      list.push_back({{"uid", *uid},
                      {"follower_count", followerCounts_[*uid]},
                      {"is_followed", follows_[*viewer].count(*uid) > 0}});
    }
    return HttpResponse::json({{"target_followers", list}});
  }
  if (rest[0] == "follows" && n == 1 && (m == "POST" || m == "DELETE")) {
    if (auto e = requireUser()) return *e;
    // Only a non-negative JSON number counts: a uid sent as text, or a negative one, leaves this
    // empty and gives a 400.
    auto followee =
        body.is_object() && body.contains("followee_uid") && body["followee_uid"].is_number_unsigned()
            ? std::optional<uint64_t>(body["followee_uid"].get<uint64_t>())
            : std::nullopt;
    if (!followee) return message(400, "error_params");
    auto& mine = follows_[*viewer];
    if (m == "POST") {
      // Following someone twice succeeds but counts once, because insert reports the second as no
      // change.
      if (mine.insert(*followee).second) ++followerCounts_[*followee];
      return HttpResponse::json(json::object());
    }
    if (!mine.erase(*followee)) return HttpResponse::notFound();
    // The count is kept apart from the follow sets, so it can be 0 although the follow existed,
    // for example after setFollowees alone. The test keeps the unsigned number from wrapping.
    if (followerCounts_[*followee] > 0) --followerCounts_[*followee];
    return HttpResponse::empty(200);
  }
  return HttpResponse::notFound();
}

// Starts from makeThread's defaults, with zero statistics and the current time, and takes over
// only title, content, attachments and category. Attachments are stored in the form they came in,
// array or text; forumV2ApiPollOf reads both.
json ForumV2Api::threadFromPayload(uint64_t id, uint64_t uid, const json& payload) const {
  json thread = makeThread(id, uid, payload.value("title", ""));
  thread["content"] = payload.value("content", "");
  thread["attachments"] = payload.value("attachments", json::array());
  // A written thread (a poll too) is listed under the category it was sent with.
  if (payload.contains("category") && payload["category"].is_number_unsigned())
    thread["category"] = payload["category"];
  return thread;
}

// Filters first and pages afterwards, so offsets count matching threads. With 45 matches and a
// limit of 20, offset 0 answers next_offset 20, and offset 40 returns five threads and next_offset
// 0, which marks the end.
HttpResponse ForumV2Api::threadList(const HttpRequest& request, uint64_t forumID,
                                    std::optional<uint64_t> viewer) {
  auto q = request.queryParams();
  const uint64_t offset = forumV2ApiQueryNumber(q, "offset", 0);
  const uint64_t limit = std::min<uint64_t>(forumV2ApiQueryNumber(q, "limit", 20), 100);
  // A value that does not parse leaves the filter off, as if it had not been sent.
  const auto author = q.count("author_uid") ? platform::decimalUInt64(q["author_uid"]) : std::nullopt;
  const auto category = q.count("category") ? platform::decimalUInt64(q["category"]) : std::nullopt;
  const bool favorites = q.count("filter") && q["filter"] == "2";
  // Favorites belong to a user, so this filter needs a session while the plain list does not. The
  // loop below reads *viewer on the strength of this check.
  if (favorites && !viewer) return message(401, "error_session");
  std::vector<const Thread*> matching;
  const Forum& forum = forums_[forumID];
  const uint64_t wantedCategory = category.value_or(0);  // 0: every category
  // Walks the thread IDs from the highest down, so the threads numbered last come first; creation
  // and update times play no part in the order.
  for (auto it = forum.threads.rbegin(); it != forum.threads.rend(); ++it) {
    const json& t = it->second.json;
    if (author && t["author"].value("uid", uint64_t{0}) != *author) continue;
    if (wantedCategory != 0 && t.value("category", uint64_t{0}) != wantedCategory) continue;
    if (favorites && !reactions_[{*viewer, it->first}].count("favorite")) continue;
    // Pointers avoid copying threads that are not on the page. They stay valid because nothing is
    // added to or removed from the forum before the page is built.
    matching.push_back(&it->second);
  }
  json threads = json::array();
  for (uint64_t i = offset; i < matching.size() && i < offset + limit; ++i)
    threads.push_back(threadView(*matching[i], viewer));
  const uint64_t next = offset + limit < matching.size() ? offset + limit : 0;
  json answer = {{"threads", threads}, {"next_offset", next}};
  // Counts every match, not just this page, and other filters sent along reduce it too.
  if (author) answer["author_thread_count"] = matching.size();
  return HttpResponse::json(answer);
}

// Pages like threadList, with the same cap of 100 and 0 as the end mark, but takes its numbers
// from the JSON body as "start" and "size". The keyword must occur in the title exactly, upper and
// lower case included; the content is not searched.
HttpResponse ForumV2Api::search(const HttpRequest& request, uint64_t forumID,
                                std::optional<uint64_t> viewer) {
  const json body = request.json();
  if (!body.is_object()) return message(400, "error_params");
  const uint64_t start = body.value("start", uint64_t{0});
  const uint64_t size = std::min<uint64_t>(body.value("size", uint64_t{20}), 100);
  const std::string keyword = body.value("keyword", "");
  std::vector<const Thread*> matching;
  for (auto it = forums_[forumID].threads.rbegin(); it != forums_[forumID].threads.rend(); ++it)
    if (it->second.json.value("title", "").find(keyword) != std::string::npos)
      matching.push_back(&it->second);
  json threads = json::array();
  for (uint64_t i = start; i < matching.size() && i < start + size; ++i)
    threads.push_back(threadView(*matching[i], viewer));
  return HttpResponse::json(
      {{"threads", threads}, {"next_offset", start + size < matching.size() ? start + size : 0}});
}

// Works in two steps: filter "1" gives only the ID and time of each draft, and filter "2" gives
// the full drafts for a list of IDs. A client can thus compare times and fetch just what changed.
// Other filter values get a 400.
HttpResponse ForumV2Api::draftsOfMe(const HttpRequest& request, uint64_t forumID, uint64_t uid) {
  auto q = request.queryParams();
  const auto& mine = drafts_[{uid, forumID}];
  if (q["draft_filter"] == "1") {
    json list = json::array();
    for (const auto& [id, d] : mine) list.push_back({{"draft_id", id}, {"update_time", d["update_time"]}});
    return HttpResponse::json({{"drafts", list}});
  }
  if (q["draft_filter"] == "2") {
    json list = json::array();
    std::string ids = q["draft_ids"];
    std::string piece;
    // The closing comma makes the loop finish the last ID as well: "3,7" is read as "3,7,", giving
    // 3 and then 7.
    ids.push_back(',');
    for (char c : ids) {
      if (c != ',') {
        piece.push_back(c);
        continue;
      }
      auto id = platform::decimalUInt64(piece);
      piece.clear();
      // Pieces that are no number, and below it IDs the user has no draft for, are passed over, so
      // the answer may hold fewer drafts than were asked for.
      if (!id) continue;
      auto d = mine.find(*id);
      if (d != mine.end()) list.push_back(d->second);
    }
    return HttpResponse::json({{"drafts", list}});
  }
  return message(400, "error_params");
}

}  // namespace devserver
