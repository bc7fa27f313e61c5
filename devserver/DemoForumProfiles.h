#pragma once
// The demo world's forum profiles and forum follows: game profiles of the
// demo account (whose second entry of game 8 is the one shown), Aino,
// Farida (the stranger to find and add) and the forum admin, each with the
// Forum V2 forums 701 (game 7) and 801 (game 8); who follows whom in the
// newer forum and the follower counts; and the forum admin as a messenger
// user who refuses strangers' buddy requests (result 128).

namespace devserver {

class DevServer;
class UserDirectory;

void addDemoForumProfiles(DevServer& server, UserDirectory* directory);

}  // namespace devserver
