#pragma once
// The comment object id: the string that names one commentable object
// everywhere in the comment subsystem, "<region lower-case>_<app id>_<type>_<resource id>"
// ("tw_30001_forum_1234"). Types: "forum" / "testforum" (a forum thread),
// "tournament" / "testTournament" (a tournament match), the test forms on the
// test servers.
//
// Ids also come from web pages and script UI screens, so the parts are read
// leniently (each is absent when missing) but `kwIsWellFormedCommentObjectID`
// is the gate before an id names a request or a file: two letters, digits, a
// known resource type, digits, nothing else.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvan {

// The first part upper-cased when it is exactly two characters long.
std::optional<std::string> comment_region(std::string_view objectID);
// The second part when it is a decimal number that fits 64 bits.
std::optional<uint64_t> comment_appID(std::string_view objectID);
std::optional<std::string> comment_resourceType(std::string_view objectID);
std::optional<std::string> comment_resourceID(std::string_view objectID);

bool kwIsWellFormedCommentObjectID(std::string_view objectID);

// Builders: the region lower-cased, the app id, the type for the servers in
// use, the thread or match id.
std::string kwCommentObjectIDForForumThread(uint64_t threadID, std::string_view region, uint32_t portalGameID,
                                            bool useTestServers);
std::string kwCommentObjectIDForTournamentMatch(uint64_t matchID, std::string_view region, uint32_t gameID,
                                                bool useTestServers);

}  // namespace tolvan
