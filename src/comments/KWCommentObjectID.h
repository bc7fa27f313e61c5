#pragma once
// The comment object id: the string that names one commentable object
// everywhere in the comment subsystem, "<region lower-case>_<app id>_<type>_<resource id>"
// ("tw_30001_forum_1234"). The type names the kind of object, with one form
// for the live servers and one for the test servers: "forum" / "testforum"
// (a forum thread) is the comments' own; a feature whose objects take
// comments adds its kind to the hub's KWCommentObjectKinds.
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

class KWCommentObjectKinds;

// A kind of commentable object: its type on the live and on the test servers.
struct KWCommentObjectKind {
  std::string_view live;
  std::string_view test;
};
inline constexpr KWCommentObjectKind kKWCommentForumThreadKind{"forum", "testforum"};

// The first part upper-cased when it is exactly two characters long.
std::optional<std::string> comment_region(std::string_view objectID);
// The second part when it is a decimal number that fits 64 bits.
std::optional<uint64_t> comment_appID(std::string_view objectID);
std::optional<std::string> comment_resourceType(std::string_view objectID);
std::optional<std::string> comment_resourceID(std::string_view objectID);

// Known types: the forum thread's and those of `kinds` (the hub's).
bool kwIsWellFormedCommentObjectID(std::string_view objectID, const KWCommentObjectKinds* kinds = nullptr);

// Builders: the region lower-cased, the app id, the type for the servers in
// use, the thread or object id.
std::string kwCommentObjectIDForForumThread(uint64_t threadID, std::string_view region, uint32_t portalGameID,
                                            bool useTestServers);
std::string kwCommentObjectID(const KWCommentObjectKind& kind, uint64_t resourceID, std::string_view region,
                              uint32_t appID, bool useTestServers);

}  // namespace tolvan
