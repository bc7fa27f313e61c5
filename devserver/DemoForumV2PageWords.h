#pragma once
// The words of the newer forum's thread page around what people wrote (its
// buttons, its poll's lines, what it says when a tap fails), in every
// language the app ships, picked as the publisher's other pages pick theirs
// (the request's "lang", DemoSitePages::languageOf). Counts take the form
// their language's plural rules give them ("1 voter", "12 voters",
// "21 участник").

#include <cstdint>
#include <map>
#include <string>

namespace devserver {

struct DemoForumV2PageWords {
  std::string like, liked, reply, more;
  std::string poll, chooseOne, chooseSeveral, vote, ended, youVoted;
  std::string failed, pick;
  // Refusals of a vote a person reads on the page.
  std::string pollEnded, votedAlready, badChoice;
  // By plural category ("one", "few", "many", "other"); "{n}" is the count.
  std::map<std::string, std::string> voters, endsInDays;
};

// The words of a shipped language code ("en", "zh-Hant", "th", ...);
// English for a code the app does not ship.
const DemoForumV2PageWords& demoForumV2PageWords(const std::string& lang);
// `n` in the form of `forms` its language's plural rules pick.
std::string demoForumV2PageCount(const std::string& lang, const std::map<std::string, std::string>& forms,
                                 uint64_t n);

}  // namespace devserver
