/*
 * Adds the demo account's own lists to a forum that already has its demo threads, and does nothing
 * when the server has no forum API. Follows, favourites, one extra thread and one draft are
 * written in turn; a separate call makes deleting that thread answer 403.
 */
#include "devserver/DemoForumV2MyThreads.h"

#include <string>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/ForumV2Api.h"
#include "devserver/WebApiSupport.h"

namespace devserver {

namespace {

constexpr uint64_t kForum = 701;
constexpr uint64_t kChidiUID = 10004;
constexpr uint64_t kDagnyUID = 10005;

}  // namespace

void addDemoForumV2MyThreads(DevServer& server, uint64_t demoUID) {
  auto forum = ForumV2Api::of(server);
  if (!forum) return;
  forum->setUserName(kChidiUID, "Chidi");
  forum->setUserName(kDagnyUID, "Dagny");
  // Reads the present follows and adds two, so those set earlier are handed back along with them.
  auto followees = forum->followees(demoUID);
  followees.insert(kChidiUID);
  followees.insert(kDagnyUID);
  forum->setFollowees(demoUID, std::move(followees));
  // Threads of the other demo users the demo account keeps.
  for (uint64_t id : {44, 37, 23, 12, 6}) forum->setFavorite(demoUID, id, true);
  // The newest of the demo's own threads, the one the moderators keep.
  nlohmann::json kept =
      forum->makeThread(kDemoForumV2KeptThreadID, demoUID, "Season recap (kept by the moderators)");
  kept["category"] = 1;
  // Times are in seconds: the thread is two hours old, the draft below two days.
  kept["create_time"] = webApiNow() - 2 * 3600;
  kept["update_time"] = webApiNow() - 2 * 3600;
  kept["author"]["tag_id"] = 3;
  kept["stats"]["view_count"] = 512;
  forum->putThread(kForum, std::move(kept));
  forum->putDraft(demoUID, kForum,
                  {{"draft_id", 3},
                   {"category", 3},
                   {"title", "Squad wanted for the weekend cup"},
                   {"content", "Two more players, any role"},
                   {"attachments", nlohmann::json::array()},
                   {"update_time", webApiNow() - 2 * 86400}});
}

void addDemoForumV2MyThreadsFaults(DevServer& server) {
  // The path spells out forum 701, so it must change together with kForum.
  if (auto forum = ForumV2Api::of(server))
    forum->setAnswer("DELETE", "/forums/701/threads/" + std::to_string(kDemoForumV2KeptThreadID), 403,
                     {{"message", "error_user_no_permission"}});
}

}  // namespace devserver
