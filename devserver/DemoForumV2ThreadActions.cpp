/*
 * Takes the votes and likes a thread page posts and answers with the freshly rendered piece of
 * that page. Both handlers first call demoForumV2ThreadActionsRead, which works out the person,
 * forum and thread and returns a response only to refuse. They then check their own field, change
 * the forum through ForumV2Api and read the thread again for that person, so the HTML reflects
 * what is stored and not what was asked. pollHTML and likeHTML build it, the same functions the
 * full page uses.
 */
#include "devserver/DemoForumV2ThreadActions.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/DemoForumV2PageWords.h"
#include "devserver/DemoForumV2ThreadPage.h"
#include "devserver/DemoSitePages.h"
#include "devserver/DevServer.h"
#include "devserver/ForumV2Api.h"
#include "devserver/HttpRouter.h"
#include "devserver/Messenger.h"
#include "platform/foundation/JSONNumbers.h"

namespace devserver {
namespace {

using nlohmann::json;

// A refusal: its code for the app, and for one a person can act on, the
// words the page shows them (in the page's language).
HttpResponse demoForumV2ThreadActionsRefused(int status, const char* message, const std::string& text = "") {
  json body = {{"message", message}};
  // The key is left out when there is no text, and the page's script then shows its general
  // failure message.
  if (!text.empty()) body["text"] = text;
  return HttpResponse::json(body, status);
}

// The person, forum and thread of a page's request, or the answer refusing it.
struct DemoForumV2ThreadActionsAsk {
  // Filled step by step by the reader below, so it is complete only when that returns nullopt.
  uint64_t uid = 0, forumID = 0, threadID = 0;
  json body;
};

// An empty result means go on. The person is checked before the body, so a guest gets 401, and
// with it the app's sign-in, even when the ids are bad too.
std::optional<HttpResponse> demoForumV2ThreadActionsRead(DevServer& server, const HttpRequest& request,
                                                         DemoForumV2ThreadActionsAsk& ask) {
  const auto uid = DemoForumV2ThreadActions::viewer(server, request);
  if (!uid) return demoForumV2ThreadActionsRefused(401, "error_session");
  ask.uid = *uid;
  ask.body = request.json();
  const auto forumID = platform::jsonIntegerAt<uint64_t>(ask.body, "f");
  const auto threadID = platform::jsonIntegerAt<uint64_t>(ask.body, "t");
  if (!forumID || !threadID) return demoForumV2ThreadActionsRefused(400, "error_params");
  ask.forumID = *forumID;
  ask.threadID = *threadID;
  return std::nullopt;
}

}  // namespace

// An empty cookie counts as none, and a key the messenger does not know gives nobody. The page
// load uses this function as well, so page and actions agree on who is looking.
std::optional<uint64_t> DemoForumV2ThreadActions::viewer(DevServer& server, const HttpRequest& request) {
  const auto cookies = request.cookies();
  const auto key = cookies.find("sso_key");
  if (key == cookies.end() || key->second.empty()) return std::nullopt;
  return server.messenger().sessionKeyUser(key->second);
}

void DemoForumV2ThreadActions::install(DevServer& server) {
  server.router().post(kVotePath, [&server](const HttpRequest& request) {
    DemoForumV2ThreadActionsAsk ask;
    if (auto refused = demoForumV2ThreadActionsRead(server, request, ask)) return *refused;
    auto api = ForumV2Api::of(server);
    if (!api) return HttpResponse::notFound();
    const auto& words = demoForumV2PageWords(DemoSitePages::languageOf(request));
    std::vector<uint32_t> options;
    const json* ids = platform::jsonMember(ask.body, "option_ids");
    if (!ids || !ids->is_array()) return demoForumV2ThreadActionsRefused(400, "error_params");
    // One unreadable id refuses the whole vote before anything is counted. An empty array gets
    // past this loop and is left to vote, which answers BadChoice.
    for (const auto& id : *ids) {
      const auto option = platform::jsonInteger<uint32_t>(id);
      if (!option) return demoForumV2ThreadActionsRefused(400, "error_params");
      options.push_back(*option);
    }
    // Counted is the one outcome that leaves the switch; the others return their refusal. The
    // options are moved into the call and must not be used afterwards.
    switch (api->vote(ask.forumID, ask.threadID, ask.uid, std::move(options))) {
      case ForumV2Api::VoteOutcome::Counted:
        break;
      case ForumV2Api::VoteOutcome::NoThread:
        return HttpResponse::notFound();
      case ForumV2Api::VoteOutcome::Ended:
        return demoForumV2ThreadActionsRefused(403, "error_poll_ended", words.pollEnded);
      case ForumV2Api::VoteOutcome::AlreadyVoted:
        return demoForumV2ThreadActionsRefused(403, "error_voted_already", words.votedAlready);
      case ForumV2Api::VoteOutcome::NoPoll:
      case ForumV2Api::VoteOutcome::BadChoice:
        return demoForumV2ThreadActionsRefused(400, "error_params", words.badChoice);
    }
    // Reading with the uid brings in this person's own choices, which is what makes pollHTML show
    // counts instead of buttons.
    const auto thread = api->thread(ask.forumID, ask.threadID, ask.uid);
    if (!thread) return HttpResponse::notFound();
    return HttpResponse::json(
        {{"html", DemoForumV2ThreadPage::pollHTML(*thread, DemoSitePages::languageOf(request))}});
  });
  server.router().post(kLikePath, [&server](const HttpRequest& request) {
    DemoForumV2ThreadActionsAsk ask;
    if (auto refused = demoForumV2ThreadActionsRead(server, request, ask)) return *refused;
    auto api = ForumV2Api::of(server);
    const json* like = platform::jsonMember(ask.body, "like");
    if (!like || !like->is_boolean()) return demoForumV2ThreadActionsRefused(400, "error_params");
    // The request carries the wanted state, not a toggle, so sending the same like twice still
    // counts once. A missing API is answered here together with an unknown thread.
    if (!api || !api->setThreadLiked(ask.forumID, ask.threadID, ask.uid, like->get<bool>()))
      return HttpResponse::notFound();
    const auto thread = api->thread(ask.forumID, ask.threadID, ask.uid);
    if (!thread) return HttpResponse::notFound();
    return HttpResponse::json(
        {{"html", DemoForumV2ThreadPage::likeHTML(*thread, DemoSitePages::languageOf(request))}});
  });
}

}  // namespace devserver
