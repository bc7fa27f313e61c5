#pragma once
// The games' web side of the demo: the game-assistant pages and their
// configuration files, and the publisher guide pages the portal's guide tab
// shows.
// - "/game_assist/<game>": an assistant page that shows the "lang" and "hb" it
//   was given and whether "zubsn" and "sk" came (never their values);
// - "/zub[_dev]/game_assist/<code>.json": the assistant configuration of
//   Puzzle Night ("pn", live and development) and Star Racers ("sr"); "cc"
//   answers an object where an array belongs;
// - "/guide/<game>?pulltorefresh=1" and its chapters: the guide a person
//   reads (DemoGuidePages); "/guide/nav": a page that reports its navigation state and asks to be
//   closed through the bridge; "/guide/broken": a page whose connection is
//   dropped, so that it fails to load;
// - "/zub/game_cover/<game>.png": the cover cards of Puzzle Night and Star
//   Racers on the game select screen, each under its catalogue name
//   (GameCoverPictures);
// - "/games/<id>.png": the icon of each game of the catalogue, under its
//   name's initials.

#include <string>

namespace devserver {

class DevServer;

class DemoGameAssist {
 public:
  static constexpr const char* kAssistTitle = "Game Assistant";
  static constexpr const char* kGuideTitle = "Game Guide";
  // The portal's guide tab's page of a demo game.
  static std::string guidePath(unsigned gameID);
  static void install(DevServer& server);
};

}  // namespace devserver
