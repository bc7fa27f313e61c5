#pragma once
// The demo people's faces where the web services name them: the comment,
// forum and game-profile answers give each user's avatar as
// "https://avatar.tolvan.test/<uid>.png" (the avatar CDN's shipped host,
// which the app's host table points here). GET "/<uid>.png" answers the
// 240 square avatar of the user's photograph (a JPEG; the app reads the
// picture by its bytes), the same face the messenger hands out for them;
// a user without one gets 404, and the app shows its default avatar.

#include <cstdint>
#include <utility>
#include <vector>

namespace devserver {

class DevServer;

// (uid, photograph) of the demo people with a face: Aino, Chidi, Dagny and
// Farida. Bastian, Emeka and the demo account keep their initials.
const std::vector<std::pair<std::uint64_t, const char*>>& demoAvatarFaces();
// Whether the user is one of them.
bool demoAvatarFaceOf(std::uint64_t uid);

// Installs the routes; call once per server.
void addDemoAvatarPictures(DevServer& server);

}  // namespace devserver
