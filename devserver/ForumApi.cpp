/*
 * Answers the forum's web API and thread pages from memory. A request enters handle, which lets
 * answer build the reply under mutex_ and then points picture addresses at the host the request
 * came to. answer tries the scripted answers first, then the fixed paths, and passes forum paths
 * to forumRoute, which hands lists to threadList. These helpers rely on the lock already being
 * held and work on the maps directly, while setters such as putThread lock for themselves. Threads
 * and drafts are kept as JSON, and what depends on the viewer is added to a copy on the way out.
 */
#include "devserver/ForumApi.h"

#include <algorithm>

#include "devserver/CommentService.h"
#include "devserver/DemoAccount.h"
#include "devserver/DevServer.h"
#include "devserver/HtmlText.h"
#include "platform/foundation/JSONNumbers.h"

namespace devserver {

using nlohmann::json;

namespace {

// Empty pieces are dropped, so a leading, doubled or trailing slash makes no difference:
// /api/v2/forums/7/threads/ gives api, v2, forums, 7, threads. The routes are told apart by the
// number and text of these pieces.
std::vector<std::string> split(const std::string& path) {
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
  if (!piece.empty()) out.push_back(piece);
  return out;
}

std::optional<uint64_t> jsonNumber(const json& body, const char* key) {
  // A const json needs the key to be there before it is indexed, hence the test. A client may send
  // an id as a number or as decimal text; negative numbers, fractions and other types count as
  // absent.
  if (!body.is_object() || !body.contains(key)) return std::nullopt;
  const json& v = body[key];
  if (v.is_number_unsigned()) return v.get<uint64_t>();
  if (v.is_string()) return platform::decimalUInt64(v.get<std::string>());
  return std::nullopt;
}

std::optional<uint64_t> queryNumber(const std::map<std::string, std::string>& q, const std::string& key) {
  auto it = q.find(key);
  return it == q.end() ? std::nullopt : platform::decimalUInt64(it->second);
}

bool endsWith(const std::string& s, const std::string& suffix) {
  // The size test keeps the subtraction from wrapping when the suffix is the longer one.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Sets no status of its own: the client tells this refusal by the error field. Handlers that
// answer 404 for a missing thread or draft build that reply themselves.
HttpResponse error(const std::string& text) {
  return HttpResponse::json({{"error", text}});
}

bool containsText(const json& thread, const std::string& needle) {
  for (const char* key : {"title", "content"})
    if (thread.contains(key) && thread[key].is_string() &&
        thread[key].get<std::string>().find(needle) != std::string::npos)
      return true;
  return false;
}

// A time that is missing or no number counts as 0, which puts the thread last in a list sorted
// newest first.
int64_t updateTimeOf(const json& t) {
  return t.contains("update_time") && t["update_time"].is_number() ? t["update_time"].get<int64_t>() : 0;
}

int64_t createTimeOf(const json& t) {
  return t.contains("create_time") && t["create_time"].is_number() ? t["create_time"].get<int64_t>() : 0;
}

// An address a page may show: http(s) only, so a posted attachment never
// puts script or a local file into the thread page.
bool isWebAddress(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

// A thread's pictures, video and links as its page shows them, in the order
// they were posted (the attachments are the posted JSON text).
std::string threadAttachmentsHTML(const json& thread) {
  const auto text = thread.find("attachments");
  if (text == thread.end() || !text->is_string()) return "";
  // Parsing without exceptions matters here: text that is not JSON gives a discarded value, which
  // is no array, and the page then shows no attachments.
  const json attachments = json::parse(text->get<std::string>(), nullptr, false);
  if (!attachments.is_array()) return "";
  std::string html;
  // An entry of an unknown type, or one whose own address is missing or not http(s), adds nothing,
  // and the rest still shows.
  for (const auto& a : attachments) {
    if (!a.is_object()) continue;
    const std::string type = a.value("type", "");
    const std::string image =
        a.contains("image_url") && a["image_url"].is_string() ? a["image_url"].get<std::string>() : "";
    if (type == "image" && isWebAddress(image)) {
      html += "<img class=\"attachment\" src=\"" + escapeHTML(image) + "\">";
    } else if (type == "video" && a.contains("video_url") && a["video_url"].is_string() &&
               isWebAddress(a["video_url"].get<std::string>())) {
      html += "<video class=\"attachment\" controls preload=\"metadata\" src=\"" +
              escapeHTML(a["video_url"].get<std::string>()) + "\"" +
              (isWebAddress(image) ? " poster=\"" + escapeHTML(image) + "\"" : std::string()) + "></video>";
    } else if (type == "link" && a.contains("link_url") && a["link_url"].is_string() &&
               isWebAddress(a["link_url"].get<std::string>())) {
      const std::string link = escapeHTML(a["link_url"].get<std::string>());
      html += "<p><a href=\"" + link + "\">" + link + "</a></p>";
    }
  }
  return html;
}

}  // namespace

std::shared_ptr<ForumApi> ForumApi::install(DevServer& server) {
  auto api = std::make_shared<ForumApi>();
  // withViewer reaches the comment service through this pointer. It is not owned, so the server
  // must outlive the ForumApi's use of it.
  api->server_ = &server;
  WebApiRegistry::put(server, "ForumApi", api);
  // The handlers hold a weak pointer, so the router does not keep the ForumApi alive; once it is
  // gone they answer 404.
  std::weak_ptr<ForumApi> weak = api;
  auto handler = [weak](const HttpRequest& r) {
    auto self = weak.lock();
    return self ? self->handle(r) : HttpResponse::notFound();
  };
  for (const char* method : {"GET", "POST", "PUT", "DELETE"})
    server.router().add(method, "/api/v2/*", handler);
  server.router().add("POST", "/api/user/special/list/get/", handler);
  server.router().add("POST", "/api/thread/like/create/", handler);
  server.router().add("POST", "/api/thread/like/cancel/", handler);
  server.router().add("POST", "/api/image/upload/", handler);
  server.router().add("GET", "/game/*", handler);
  // Uploaded pictures go straight to uploaded(), past handle, so neither scripted answers nor the
  // rewriting of picture addresses applies to them.
  server.router().get(std::string(kUploadedPrefix) + "*", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    return self ? self->uploaded(r.path.substr(std::string(kUploadedPrefix).size()))
                : HttpResponse::notFound();
  });
  return api;
}

std::shared_ptr<ForumApi> ForumApi::of(const DevServer& server) {
  return WebApiRegistry::of<ForumApi>(server, "ForumApi");
}

int64_t ForumApi::now() const {
  return webApiNow();
}

void ForumApi::addSession(const std::string& key, uint64_t uid) {
  std::lock_guard lock(mutex_);
  sessions_.add(key, uid);
}
void ForumApi::setDefaultUser(uint64_t uid) {
  std::lock_guard lock(mutex_);
  sessions_.setDefaultUser(uid);
}
void ForumApi::setBanned(uint64_t uid, bool banned) {
  std::lock_guard lock(mutex_);
  if (banned)
    banned_.insert(uid);
  else
    banned_.erase(uid);
}
void ForumApi::setUserName(uint64_t uid, const std::string& name) {
  std::lock_guard lock(mutex_);
  names_[uid] = name;
}
void ForumApi::addForum(uint64_t forumID) {
  std::lock_guard lock(mutex_);
  // Indexing creates an empty forum and leaves an existing one as it is. Until a forum has an
  // entry here, its routes answer that it does not exist.
  forums_[forumID];
}
void ForumApi::putThread(uint64_t forumID, json thread) {
  std::lock_guard lock(mutex_);
  // The id is read before the thread is moved from. A thread without one is stored under 0, and
  // one whose id is already in use replaces the old thread.
  uint64_t id = thread.value("thread_id", uint64_t{0});
  thread["forum_id"] = forumID;
  forums_[forumID].threads[id] = std::move(thread);
}
// Ids run from 1 to count, and each thread is one second newer than the one before, so newest
// first means highest id first. Threads of the forum that already have these ids are replaced.
void ForumApi::seedThreads(uint64_t forumID, int count, uint64_t authorUID, int64_t since) {
  for (int i = 1; i <= count; ++i) {
    json t = {{"thread_id", i},
              {"author_uid", authorUID},
              {"author_name", nameOf(authorUID)},
              {"create_time", since + i},
              {"update_time", since + i},
              {"title", "Thread " + std::to_string(i)},
              {"content", "<p>Content of thread " + std::to_string(i) + "</p>"},
              {"attachments", "[]"},
              {"like_count", 0},
              {"comment_count", 0},
              {"view_count", 0},
              {"recommended", false}};
    putThread(forumID, std::move(t));
  }
}
std::optional<json> ForumApi::thread(uint64_t forumID, uint64_t threadID) const {
  std::lock_guard lock(mutex_);
  auto f = forums_.find(forumID);
  if (f == forums_.end()) return std::nullopt;
  auto t = f->second.threads.find(threadID);
  if (t == f->second.threads.end()) return std::nullopt;
  return t->second;
}
size_t ForumApi::threadCount(uint64_t forumID) const {
  std::lock_guard lock(mutex_);
  auto f = forums_.find(forumID);
  return f == forums_.end() ? 0 : f->second.threads.size();
}
void ForumApi::setTopic(uint64_t forumID, json topic) {
  std::lock_guard lock(mutex_);
  forums_[forumID].topic = std::move(topic);
}
void ForumApi::setStickies(uint64_t forumID, json stickies) {
  std::lock_guard lock(mutex_);
  forums_[forumID].stickies = std::move(stickies);
}
void ForumApi::setTags(uint64_t forumID, json tags) {
  std::lock_guard lock(mutex_);
  forums_[forumID].tags = std::move(tags);
}
void ForumApi::setSpecialUsers(uint64_t forumID, std::vector<uint64_t> uids) {
  std::lock_guard lock(mutex_);
  forums_[forumID].specialUsers = std::move(uids);
}
void ForumApi::putDraft(uint64_t uid, uint64_t forumID, json draft) {
  std::lock_guard lock(mutex_);
  uint64_t id = draft.value("thread_id", uint64_t{0});
  // Drafts are kept by user and forum together, apart from the forum's threads, so they never show
  // in a thread list.
  drafts_[{uid, forumID}][id] = std::move(draft);
}
std::vector<json> ForumApi::drafts(uint64_t uid, uint64_t forumID) const {
  std::lock_guard lock(mutex_);
  std::vector<json> out;
  auto it = drafts_.find({uid, forumID});
  if (it != drafts_.end())
    for (auto& [id, d] : it->second) out.push_back(d);
  return out;
}
std::set<uint64_t> ForumApi::favourites(uint64_t uid, uint64_t forumID) const {
  std::lock_guard lock(mutex_);
  std::set<uint64_t> out;
  auto it = favourites_.find(uid);
  if (it != favourites_.end())
    for (auto& [f, t] : it->second)
      if (f == forumID) out.insert(t);
  return out;
}
std::set<uint64_t> ForumApi::followees(uint64_t uid) const {
  std::lock_guard lock(mutex_);
  auto it = follows_.find(uid);
  return it == follows_.end() ? std::set<uint64_t>{} : it->second;
}
void ForumApi::setFollowerCount(uint64_t uid, uint64_t count) {
  std::lock_guard lock(mutex_);
  followerCounts_[uid] = count;
}
std::set<uint64_t> ForumApi::likes(uint64_t uid) const {
  std::lock_guard lock(mutex_);
  auto it = likes_.find(uid);
  return it == likes_.end() ? std::set<uint64_t>{} : it->second;
}
std::vector<std::string> ForumApi::uploads() const {
  std::lock_guard lock(mutex_);
  return uploads_;
}

HttpResponse ForumApi::uploaded(const std::string& name) const {
  // "<n>.jpg", n counting the uploads from 1.
  const auto dot = name.find('.');
  const std::string digits = name.substr(0, dot);
  // At most nine digits keep stoul within range. 3.jpg is the entry at index 2, and 0.jpg is
  // refused below before the subtraction could wrap.
  if (dot == std::string::npos || name.substr(dot) != ".jpg" || digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return HttpResponse::notFound();
  const size_t n = std::stoul(digits);
  std::lock_guard lock(mutex_);
  if (n == 0 || n > uploads_.size()) return HttpResponse::notFound();
  return HttpResponse::text(uploads_[n - 1], 200, uploadTypes_[n - 1]);
}

void ForumApi::setAnswer(const std::string& method, const std::string& pathSuffix, int status, json body,
                         int times) {
  std::lock_guard lock(mutex_);
  // Entries are tried in the order they were added and ahead of the normal routes. A null body
  // means an empty reply, and an entry with times at 0 or less stays until clearAnswers.
  answers_.push_back({method, pathSuffix, status, std::move(body), times});
}
void ForumApi::clearAnswers() {
  std::lock_guard lock(mutex_);
  answers_.clear();
}

// A name set by setUserName or by the demo data wins over the one demoUserName makes up for the
// uid.
std::string ForumApi::nameOf(uint64_t uid) const {
  auto it = names_.find(uid);
  return it == names_.end() ? demoUserName(uid) : it->second;
}

// For uid 10002, 10002 % 5 is 2, so the user was active 3 hours ago, and 10002 % 7 is 6, so the
// signature names season 7.
json ForumApi::userJSON(uint64_t uid) const {
  // Each user was last active a few hours ago, by uid, so lists show distinct times.
  return {{"uid", uid},
          {"name", nameOf(uid)},
          {"avatar", "https://avatar.tolvan.test/" + std::to_string(uid) + ".png"},
          {"signature", "Player of the forum since season " + std::to_string(1 + uid % 7)},
          {"active_timestamp", now() - static_cast<int64_t>(3600 * (1 + uid % 5))}};
}

std::optional<uint64_t> ForumApi::userOf(const HttpRequest& request) const {
  auto cookies = request.cookies();
  auto it = cookies.find("session_key");
  // The session comes from the cookie alone; without one there is no viewer, even when a default
  // user is set.
  if (it == cookies.end()) return std::nullopt;
  return sessions_.userOf(it->second, now());
}

// thread is a copy, so the fields added and the tags removed here never reach the stored thread,
// whose tags threadList filters by. Without a viewer, liked and followed are both false.
json ForumApi::withViewer(json thread, uint64_t forumID, std::optional<uint64_t> viewer) const {
  const uint64_t id = thread.value("thread_id", uint64_t{0});
  const uint64_t author = thread.value("author_uid", uint64_t{0});
  auto counts = followerCounts_.find(author);
  thread["follower_count"] = counts == followerCounts_.end() ? 0 : counts->second;
  bool liked = false, followed = false;
  if (viewer) {
    auto l = likes_.find(*viewer);
    liked = l != likes_.end() && l->second.count(id);
    auto f = follows_.find(*viewer);
    followed = f != follows_.end() && f->second.count(author);
  }
  thread["liked"] = liked;
  thread["followed"] = followed;
  // A row counts what the thread's comment list then shows: the comment
  // service's comments and replies on the thread (a forum alone, as some
  // tests have it, keeps the count it was given).
  if (auto comments = server_ ? CommentService::of(*server_) : nullptr)
    thread["comment_count"] = comments->commentsAndRepliesOn("forum", id);
  thread.erase("tags");
  (void)forumID;
  return thread;
}

HttpResponse ForumApi::handle(const HttpRequest& request) {
  HttpResponse response = answer(request);
  static const std::string kPictures = "https://forum-pictures.tolvan.test/thumb/";
  const auto host = request.header("Host");
  if (!host || host->empty()) return response;
  const std::string here = "https://" + *host + "/thumb/";
  // Each address under the fixed picture host is moved to the host of the request. The search goes
  // on behind the inserted text: if Host were the fixed host itself, starting again at the same
  // place would find it for ever. Only addresses under /thumb/ change, so the demo videos keep
  // theirs.
  for (size_t at = response.body.find(kPictures); at != std::string::npos;
       at = response.body.find(kPictures, at + here.size()))
    response.body.replace(at, kPictures.size(), here);
  return response;
}

HttpResponse ForumApi::answer(const HttpRequest& request) {
  // The lock is held until the reply is built, through all the helpers called below, so a request
  // sees and changes the data as one step. Even a GET needs this, because lookups with [] may
  // insert empty entries.
  std::lock_guard lock(mutex_);
  for (auto it = answers_.begin(); it != answers_.end(); ++it) {
    // A suffix may carry a query part: /threads?offset=20 matches a path that ends in /threads
    // with a query that holds offset=20. Without a question mark inQuery is empty and is found in
    // any query.
    std::string suffix = it->suffix, inQuery;
    if (auto q = suffix.find('?'); q != std::string::npos) {
      inQuery = suffix.substr(q + 1);
      suffix.resize(q);
    }
    if ((it->method == "*" || it->method == request.method) && endsWith(request.path, suffix) &&
        request.query.find(inQuery) != std::string::npos) {
      // Built before the countdown, because erasing the entry destroys its body; the return right
      // after keeps the loop from using the dead iterator.
      HttpResponse answer =
          it->body.is_null() ? HttpResponse::empty(it->status) : HttpResponse::json(it->body, it->status);
      if (it->times > 0 && --it->times == 0) answers_.erase(it);
      return answer;
    }
  }
  auto query = request.queryParams();
  // The session key is read from the cookie, and one sent in the address is refused before any
  // route is looked at. Scripted answers still come ahead of this test.
  if (query.count("session_key")) return HttpResponse::json({{"error", "session key in query"}}, 400);
  if (request.path.rfind("/game/", 0) == 0) return threadPage(request);
  const auto viewer = userOf(request);
  const json body = request.json();
  const std::string& m = request.method;

  if (request.path == "/api/user/special/list/get/") {
    auto f = forums_.find(jsonNumber(body, "forum_id").value_or(0));
    if (f == forums_.end()) return error("error_fourm_not_exist");
    return HttpResponse::json({{"result", {{"special_users", f->second.specialUsers}}}});
  }
  if (request.path == "/api/thread/like/create/" || request.path == "/api/thread/like/cancel/") {
    if (!viewer) return error("error_session");
    auto forumID = jsonNumber(body, "forum_id");
    auto threadID = jsonNumber(body, "thread_id");
    if (!forumID || !threadID) return error("error_params");
    auto f = forums_.find(*forumID);
    if (f == forums_.end() || !f->second.threads.count(*threadID)) return error("error_thread_not_exist");
    json& t = f->second.threads[*threadID];
    const bool like = endsWith(request.path, "/create/");
    // had keeps a repeated request from counting again: from 7 the first like gives 8, a second
    // still 8, and a cancel 7. The test on count keeps the unsigned number from going below 0.
    const bool had = likes_[*viewer].count(*threadID) > 0;
    uint64_t count = t.value("like_count", uint64_t{0});
    if (like && !had) {
      likes_[*viewer].insert(*threadID);
      ++count;
    } else if (!like && had) {
      likes_[*viewer].erase(*threadID);
      if (count) --count;
    }
    t["like_count"] = count;
    return HttpResponse::json({{"result", {{"like_count", count}, {"liked", like}}}});
  }
  if (request.path == "/api/image/upload/") {
    if (!viewer) return error("error_session");
    for (const auto& part : request.multipart()) {
      if (part.name != "file") continue;
      // uploads_ and uploadTypes_ run in parallel and must grow together. The number in the
      // address is the size after the push, so the first picture is 1.jpg, which uploaded() finds
      // at index 0. Only the first part named file is kept.
      uploads_.push_back(part.body);
      uploadTypes_.push_back(part.contentType.rfind("image/", 0) == 0 ? part.contentType : "image/jpeg");
      // The picture is served back as it came, on the host it was sent to.
      const std::string host = request.header("Host").value_or("forum.tolvan.test");
      return HttpResponse::json({{"result",
                                  {{"image_url", "https://" + host + kUploadedPrefix +
                                                     std::to_string(uploads_.size()) + ".jpg"}}}});
    }
    return error("error_params");
  }

  auto parts = split(request.path);  // api v2 ...
  if (parts.size() < 3) return HttpResponse::notFound();
  if (parts[2] == "users") {
    if (parts.size() == 5 && parts[3] == "me" && parts[4] == "drafts" && m == "GET") {
      if (!viewer) return error("error_session");
      return myDrafts(request, *viewer);
    }
    // Reading a user is a POST that needs no session, and any uid that is a number gets a user,
    // whether or not it was set up here.
    if (parts.size() == 4 && m == "POST") {
      auto uid = platform::decimalUInt64(parts[3]);
      if (!uid) return error("error_params");
      json user = userJSON(*uid);
      auto counts = followerCounts_.find(*uid);
      user["follower_count"] = counts == followerCounts_.end() ? 0 : counts->second;
      return HttpResponse::json({{"result", {{"user", user}}}});
    }
    return HttpResponse::notFound();
  }
  // At least five pieces mean that rest, which starts at the fifth, is never empty, so forumRoute
  // can read rest[0]. For /api/v2/forums/7/threads/5 rest is threads, 5.
  if (parts[2] != "forums" || parts.size() < 5) return HttpResponse::notFound();
  auto forumID = platform::decimalUInt64(parts[3]);
  if (!forumID) return HttpResponse::notFound();
  return forumRoute(request, *forumID, std::vector<std::string>(parts.begin() + 4, parts.end()), viewer);
}

HttpResponse ForumApi::forumRoute(const HttpRequest& request, uint64_t forumID,
                                  const std::vector<std::string>& rest, std::optional<uint64_t> viewer) {
  const std::string& m = request.method;
  auto f = forums_.find(forumID);
  if (f == forums_.end()) return error("error_fourm_not_exist");
  Forum& forum = f->second;
  const json body = request.json();
  const auto query = request.queryParams();
  const size_t n = rest.size();
  // The gate for creating, editing and deleting threads and drafts: nullopt lets the request
  // through, otherwise it holds the refusal to send. The session is tested first because banned_
  // is looked up by the viewer.
  auto writer = [&]() -> std::optional<HttpResponse> {
    if (!viewer) return error("error_session");
    if (banned_.count(*viewer)) return error("error_user_banned");
    return std::nullopt;
  };

  if (rest[0] == "topic" && n == 1 && m == "GET") {
    // A forum without a topic answers an empty object, not an error.
    if (!forum.topic) return HttpResponse::json(json::object());
    return HttpResponse::json(*forum.topic);
  }
  if (rest[0] == "sticky" && n == 1 && m == "GET")
    return HttpResponse::json({{"sticky_threads", forum.stickies}});
  if (rest[0] == "tags" && n == 1 && m == "GET") return HttpResponse::json({{"tags", forum.tags}});
  if (rest[0] == "favorites" && n == 1) {
    if (!viewer) return error("error_session");
    // A GET names the thread in the query, the other methods in the body.
    auto threadID = m == "GET" ? queryNumber(query, "thread_id") : jsonNumber(body, "thread_id");
    if (!threadID) return error("error_params");
    auto& mine = favourites_[*viewer];
    if (m == "GET") return HttpResponse::json({{"favorite", mine.count({forumID, *threadID}) > 0}});
    if (m == "POST") {
      if (!forum.threads.count(*threadID)) return error("error_thread_not_exist");
      mine.insert({forumID, *threadID});
      return HttpResponse::json({{"result", "ok"}});
    }
    // Taking back does not look for the thread, so a favourite whose thread was deleted can still
    // be removed.
    if (m == "DELETE") {
      mine.erase({forumID, *threadID});
      return HttpResponse::json({{"result", "ok"}});
    }
  }
  if (rest[0] == "followees" && n == 1 && m == "GET") {
    if (!viewer) return error("error_session");
    json list = json::array();
    for (uint64_t uid : follows_[*viewer]) list.push_back(userJSON(uid));
    return HttpResponse::json({{"followee_list", list}});
  }
  if (rest[0] == "follows" && n == 1 && (m == "POST" || m == "DELETE")) {
    if (!viewer) return error("error_session");
    auto followee = jsonNumber(body, "followee_uid");
    if (!followee || *followee == *viewer) return error("error_params");
    auto& mine = follows_[*viewer];
    // insert and erase tell whether anything changed, so following twice counts once and
    // unfollowing someone not followed takes nothing off. The count is tested before it goes down,
    // since a count that was set directly may already be 0.
    if (m == "POST" && mine.insert(*followee).second) ++followerCounts_[*followee];
    if (m == "DELETE" && mine.erase(*followee) && followerCounts_[*followee]) --followerCounts_[*followee];
    return HttpResponse::json({{"result", "ok"}});
  }
  if (rest[0] == "followers" && n == 1 && m == "GET") {
    json list = json::array();
    auto it = query.find("target_uids");
    std::string text = it == query.end() ? "" : it->second;
    size_t start = 0;
    // Walks a comma-separated list such as 10002,10004. A trailing comma leaves start at the size,
    // where substr still gives an empty piece instead of throwing; pieces that yield no number are
    // skipped, and an empty text runs no round at all.
    while (start <= text.size() && !text.empty()) {
      size_t comma = text.find(',', start);
      auto uid = platform::decimalUInt64(
          text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (uid) {
        auto counts = followerCounts_.find(*uid);
        bool followed = viewer && follows_[*viewer].count(*uid);
        list.push_back({{"uid", *uid},
                        {"follower_count", counts == followerCounts_.end() ? 0 : counts->second},
                        {"is_followed", followed}});
      }
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return HttpResponse::json({{"target_followers", list}});
  }
  if (rest[0] != "threads") return HttpResponse::notFound();

  if (n == 1 && m == "GET") return threadList(query, forumID, viewer);
  if (n == 2 && m == "GET") {
    auto threadID = platform::decimalUInt64(rest[1]);
    if (!threadID) return error("error_params");
    // With draft=1 the lookup is confined to the viewer's own drafts in this forum, so another
    // user's draft id answers 404 like an unknown one.
    if (query.count("draft") && query.at("draft") == "1") {
      if (!viewer) return error("error_session");
      auto& mine = drafts_[{*viewer, forumID}];
      auto d = mine.find(*threadID);
      if (d == mine.end()) return HttpResponse::json({{"error", "error_thread_not_exist"}}, 404);
      return HttpResponse::json(d->second);
    }
    auto t = forum.threads.find(*threadID);
    if (t == forum.threads.end()) return HttpResponse::json({{"error", "error_thread_not_exist"}}, 404);
    return HttpResponse::json(withViewer(t->second, forumID, viewer));
  }
  if (n == 1 && m == "POST") {
    if (auto e = writer()) return *e;
    const bool draft = body.value("draft", false);
    // Threads and drafts draw from the one counter, so a draft and a thread created here never
    // share an id.
    uint64_t id = ++nextID_;
    json t = {{"thread_id", id},
              {"forum_id", forumID},
              {"author_uid", *viewer},
              {"author_name", nameOf(*viewer)},
              {"create_time", now()},
              {"update_time", now()},
              {"title", body.value("title", "")},
              {"content", body.value("content", "")},
              {"attachments", body.value("attachments", "[]")},
              {"like_count", 0},
              {"comment_count", 0},
              {"view_count", 0}};
    if (draft)
      drafts_[{*viewer, forumID}][id] = t;
    else
      forum.threads[id] = t;
    return HttpResponse::json({{"thread_id", id}});
  }
  if (n == 2 && m == "PUT") {
    if (auto e = writer()) return *e;
    auto threadID = platform::decimalUInt64(rest[1]);
    if (!threadID) return error("error_params");
    const bool draft = body.value("draft", false);
    // t stays null for an unknown id and for a published thread by someone else, so both get the
    // same 404. A draft needs no author test, because the map is the viewer's own.
    json* t = nullptr;
    if (draft) {
      auto& mine = drafts_[{*viewer, forumID}];
      if (mine.count(*threadID)) t = &mine[*threadID];
    } else if (forum.threads.count(*threadID) &&
               forum.threads[*threadID].value("author_uid", uint64_t{0}) == *viewer) {
      t = &forum.threads[*threadID];
    }
    if (!t) return HttpResponse::json({{"error", "error_thread_not_exist"}}, 404);
    // Only these keys are taken from the body, and a missing one keeps its old value, so author
    // and counts cannot be changed this way. A draft is changed in place; PUT never publishes it.
    for (const char* key : {"title", "content", "attachments"})
      if (body.contains(key)) (*t)[key] = body[key];
    (*t)["update_time"] = now();
    return HttpResponse::json({{"result", "ok"}});
  }
  if (n == 1 && m == "DELETE") {
    if (auto e = writer()) return *e;
    const bool draft = body.value("draft", false);
    if (!body.contains("thread_ids") || !body["thread_ids"].is_array()) return error("error_params");
    std::vector<uint64_t> ids;
    // Entries that are not unsigned numbers are left out; ids sent as text are not taken here,
    // unlike in jsonNumber.
    for (const auto& v : body["thread_ids"])
      if (v.is_number_unsigned()) ids.push_back(v.get<uint64_t>());
    if (draft) {
      auto& mine = drafts_[{*viewer, forumID}];
      bool missing = false;
      // The |= runs the erase for every id, whatever came before. With one known and one unknown
      // id the known draft is gone and the answer is still 404; an id listed twice has the same
      // effect.
      for (uint64_t id : ids) missing |= mine.erase(id) == 0;
      if (missing) return HttpResponse::json({{"error", "error_thread_not_exist"}}, 404);
    } else {
      // Here an unknown id or a thread by another author is passed over in silence, and the answer
      // is ok in either case.
      for (uint64_t id : ids) {
        auto t = forum.threads.find(id);
        if (t != forum.threads.end() && t->second.value("author_uid", uint64_t{0}) == *viewer)
          forum.threads.erase(t);
      }
    }
    return HttpResponse::json({{"result", "ok"}});
  }
  return HttpResponse::notFound();
}

HttpResponse ForumApi::threadList(const std::map<std::string, std::string>& query, uint64_t forumID,
                                  std::optional<uint64_t> viewer) {
  Forum& forum = forums_[forumID];
  const uint64_t offset = queryNumber(query, "offset").value_or(0);
  const uint64_t limit = std::min<uint64_t>(queryNumber(query, "limit").value_or(20), 100);
  const uint64_t sortBy = queryNumber(query, "sort_by").value_or(0);
  const auto filter = queryNumber(query, "filter");
  const auto author = queryNumber(query, "author_uid");
  const auto tag = queryNumber(query, "tag_display_id");
  auto keyword = query.find("keyword");
  // The pointers lead into forum.threads, which nothing changes while the lock is held, so threads
  // are copied only for the page that is sent.
  std::vector<const json*> picked;
  for (const auto& [id, t] : forum.threads) {
    if (filter && *filter == 2) {
      // Filter 2 keeps the viewer's favourites; without a viewer nothing passes.
      if (!viewer || !favourites_[*viewer].count({forumID, id})) continue;
    }
    if (author && t.value("author_uid", uint64_t{0}) != *author) continue;
    if (keyword != query.end() && !keyword->second.empty() && !containsText(t, keyword->second)) continue;
    if (tag) {
      bool has = false;
      if (t.contains("tags") && t["tags"].is_array())
        for (const auto& d : t["tags"])
          has |= d.is_number_integer() && d.get<int64_t>() == static_cast<int64_t>(*tag);
      if (!has) continue;
    }
    // The recommended list holds the recommended threads only.
    if (sortBy == 2 && !t.value("recommended", false)) continue;
    picked.push_back(&t);
  }
  // 0 newest posts first, 1 latest comment (the update time) first, 2 the
  // recommended by latest comment, 4 trending: most liked, then most viewed.
  std::stable_sort(picked.begin(), picked.end(), [sortBy](const json* a, const json* b) {
    // Threads that compare equal stay in rising id order, since the map is walked that way and the
    // sort is stable. A sort_by other than 0 and 4 goes by the update time.
    if (sortBy == 4) {
      const auto la = a->value("like_count", uint64_t{0}), lb = b->value("like_count", uint64_t{0});
      if (la != lb) return la > lb;
      return a->value("view_count", uint64_t{0}) > b->value("view_count", uint64_t{0});
    }
    if (sortBy == 0) return createTimeOf(*a) > createTimeOf(*b);
    return updateTimeOf(*a) > updateTimeOf(*b);
  });
  json threads = json::array();
  for (uint64_t i = offset; i < picked.size() && i < offset + limit; ++i)
    threads.push_back(withViewer(*picked[i], forumID, viewer));
  // 0 says that there is no further page. With 45 threads and a limit of 20, offset 0 gives 20,
  // offset 20 gives 40, and offset 40 gives the last 5 rows and 0.
  const uint64_t next = offset + limit < picked.size() ? offset + limit : 0;
  json reply = {{"threads", threads}, {"next_offset", next}};
  // Counts all the threads that passed the filters, not just this page.
  if (author) reply["author_thread_count"] = picked.size();
  return HttpResponse::json(reply);
}

HttpResponse ForumApi::myDrafts(const HttpRequest& request, uint64_t uid) {
  auto query = request.queryParams();
  const uint64_t forumID = queryNumber(query, "forum_id").value_or(0);
  const uint64_t filter = queryNumber(query, "filter").value_or(0);
  auto& mine = drafts_[{uid, forumID}];
  json drafts = json::array();
  // 1 lists all the user's drafts in the forum and 2 just those named in draft_ids; any other
  // value, or none, is refused at the end.
  if (filter == 1) {
    // The field mask asks for ids and times only.
    const bool masked = request.header("X-Fields") == std::optional<std::string>("drafts{update_time,id}");
    for (const auto& [id, d] : mine) {
      // The mask is compared as whole text, so the same fields in another order bring the full
      // drafts.
      if (masked)
        drafts.push_back({{"id", id}, {"update_time", updateTimeOf(d)}});
      else {
        json full = d;
        full["id"] = id;
        drafts.push_back(full);
      }
    }
    return HttpResponse::json({{"drafts", drafts}});
  }
  if (filter == 2) {
    auto it = query.find("draft_ids");
    if (it == query.end()) return error("error_params");
    std::string text = it->second;
    size_t start = 0;
    while (!text.empty()) {
      size_t comma = text.find(',', start);
      auto id = platform::decimalUInt64(
          text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      // Unknown ids are left out without an error, and the reply keeps the order of draft_ids.
      if (id && mine.count(*id)) drafts.push_back(mine[*id]);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return HttpResponse::json({{"drafts", drafts}});
  }
  return error("error_params");
}

HttpResponse ForumApi::threadPage(const HttpRequest& request) {
  // game <g> forum <f> article <t>
  auto parts = split(request.path);
  // /game/1/forum/7/article/1001 splits into six pieces; the one after game is not looked at.
  if (parts.size() != 6 || parts[2] != "forum" || parts[4] != "article") return HttpResponse::notFound();
  auto forumID = platform::decimalUInt64(parts[3]);
  auto threadID = platform::decimalUInt64(parts[5]);
  if (!forumID || !threadID) return HttpResponse::notFound();
  auto f = forums_.find(*forumID);
  if (f == forums_.end() || !f->second.threads.count(*threadID)) return HttpResponse::notFound();
  const json& t = f->second.threads[*threadID];
  std::string html =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
      escapeHTML(t.value("title", "")) +
      "</title><style>body{font-family:sans-serif;margin:16px}img,video{display:block;width:100%;"
      "margin:12px 0;border-radius:6px;background:#222}</style></head><body><h1>" +
      escapeHTML(t.value("title", "")) + "</h1><p class=\"author\">" +
      escapeHTML(t.value("author_name", "")) + "</p><div>" + t.value("content", "") + "</div>" +
      threadAttachmentsHTML(t) + "</body></html>";
  return HttpResponse::text(html, 200, "text/html; charset=utf-8");
}

// Fills one forum with 45 threads, ids 1001 to 1045, and the demo account's favourites, follows
// and drafts. The times and counts are computed from i and a fixed base, not from the clock, so
// the lists come out in the same order on every run.
void ForumApi::addDemoForum(uint64_t demoUID) {
  // The authors, by uid (0: the demo account); their names are the demo people's.
  static const uint64_t kAuthors[] = {10002, 10004, 10005, kDemoForumAdminUID, 0};
  static const char* kTitles[] = {"Patch notes and balance changes",
                                  "Looking for a team tonight",
                                  "Best builds for the new hero",
                                  "Screenshots from the weekend event",
                                  "Bug: the lobby freezes after a match",
                                  "Guide: ranking up fast",
                                  "Fan art of the season",
                                  "Which map is your favourite?",
                                  "Tournament highlights",
                                  "Tips for new players"};
  const uint64_t f = kDemoForumID;
  {
    // The block gives the lock back before the calls to putThread below, which takes it for
    // itself.
    std::lock_guard lock(mutex_);
    sessions_.setDefaultUser(demoUID);
    for (uint64_t a : kAuthors) names_[a ? a : demoUID] = demoUserName(a ? a : demoUID);
    forums_[f];
  }
  const int64_t base = 1766800000;
  for (int i = 1; i <= 45; ++i) {
    // The tables start at 0, hence i - 1: thread 1001 is by 10002 under the first title, and
    // thread 1005 is the first by the demo account.
    const uint64_t author = kAuthors[(i - 1) % 5];
    const uint64_t uid = author ? author : demoUID;
    json attachments = json::array();
    // i = 6 has no attachment at all, i = 11 has 5 pictures and a video, and i = 45 has 3 pictures
    // and a link.
    const int pictures = i % 6;  // 0 to 5 pictures
    for (int p = 1; p <= pictures; ++p)
      attachments.push_back({{"type", "image"},
                             {"image_url", "https://forum-pictures.tolvan.test/thumb/forum101_" +
                                               std::to_string(i) + "_" + std::to_string(p) + ".jpg"}});
    if (i % 9 == 0)
      attachments.push_back({{"type", "link"}, {"link_url", "https://www.youtube.com/watch?v=dQw4w9WgXcQ"}});
    if (i % 11 == 0)
      attachments.push_back(
          {{"type", "video"},
           {"video_url", "https://forum-pictures.tolvan.test/video/forum101_" + std::to_string(i) + ".mp4"}});
    // For update_time, 17 and 45 share no factor, so the commented threads get distinct half-hour
    // slots from hour 46 on, later than the last post at hour 45: i = 1 lands at 54.5 hours. The
    // multiples of 11 keep an update one minute after their own post and so come last. attachments
    // is stored as JSON text, the form threadAttachmentsHTML parses.
    json t = {
        {"thread_id", 1000 + i},
        {"author_uid", uid},
        {"author_name", demoUserName(uid)},
        {"author_avatar", "https://avatar.tolvan.test/" + std::to_string(uid) + ".png"},
        {"create_time", base + i * 3600},
        // The latest comment: threads with comments were last answered in
        // an order of their own, so the latest-comment list differs
        // from the newest posts.
        {"update_time", (i * 3) % 11 ? base + 46 * 3600 + ((i * 17) % 45) * 1800 : base + i * 3600 + 60},
        {"title", std::string(kTitles[(i - 1) % 10]) + " #" + std::to_string(i)},
        {"content", "<p>Post <b>" + std::to_string(i) +
                        "</b> of the demo forum.<br/>See you in game &amp; "
                        "have fun!</p>"},
        {"attachments", attachments.dump()},
        {"like_count", (i * 7) % 23},
        {"view_count", 40 + i * 13},
        {"recommended", i % 4 == 0},
        {"tags", json::array({1 + i % 6})}};
    putThread(f, std::move(t));
  }
  setTopic(
      f, {{"link_url", "https://forum-web.tolvan.test/topic/101"},
          {"image_url", "https://forum-pictures.tolvan.test/thumb/forum101_topic.jpg"},
          {"title", "This week: show us your best play"},
          {"comment_count", 3},
          {"comment_list",
           json::array({{{"username", "Aino"}, {"extra_data", {{"content", "Mine is the triple save!"}}}},
                        {{"username", "Chidi"}, {"extra_data", {{"content", "Clip coming tonight"}}}},
                        {{"username", "Dagny"},
                         {"extra_data", {{"content", "That last-second comeback in the final round"}}}}})}});
  setStickies(
      f,
      json::array({{{"title", "Forum rules"}, {"link_url", "https://forum-web.tolvan.test/rules"}},
                   {{"title", "Season schedule"}, {"link_url", "https://forum-web.tolvan.test/schedule"}}}));
  // The forum's tags as its moderators name them, in the forum's own words
  // whatever the app's language (the tag list is asked with none), so none
  // reads as one of the app's own words, which follow the person's language.
  setTags(f, json::array({{{"name", "Announcements"}, {"display_id", 1}},
                          {{"name", "Guides"}, {"display_id", 2}},
                          {{"name", "Team finder"}, {"display_id", 3}},
                          {{"name", "Bugs"}, {"display_id", 4}},
                          {{"name", "Art"}, {"display_id", 5}},
                          {{"name", "Events"}, {"display_id", 6}}}));
  setSpecialUsers(f, {10020});
  // Taken again only now, since the setters above lock for themselves.
  std::lock_guard lock(mutex_);
  // 25 favourites: two pages of the favourites list (20, then 5).
  favourites_[demoUID].clear();
  // The 22 even numbers plus 9, 27 and 45 make the 25.
  for (int i = 1; i <= 45; ++i)
    if (i % 2 == 0 || i % 9 == 0) favourites_[demoUID].insert({f, 1000 + i});
  follows_[demoUID] = {10002, 10004};
  // This replaces the whole map, so counts given to setFollowerCount earlier are dropped.
  followerCounts_ = {{10002, 12}, {10004, 8}, {10005, 3}, {10020, 120}, {demoUID, 2}};
  // The draft ids 2001 and 2002 stay clear of the thread ids 1001 to 1045.
  drafts_[{demoUID, f}][2001] = {{"thread_id", 2001},
                                 {"title", "Draft: my guide to the new map"},
                                 {"content", "<p>Start at the <i>north</i> gate...</p>"},
                                 {"attachments", "[]"},
                                 {"create_time", base},
                                 {"update_time", base + 100}};
  drafts_[{demoUID, f}][2002] = {{"thread_id", 2002},
                                 {"title", "Draft: team recruitment"},
                                 {"content", "<p>We need two more players</p>"},
                                 {"attachments", "[]"},
                                 {"create_time", base},
                                 {"update_time", base + 200}};
}

}  // namespace devserver
