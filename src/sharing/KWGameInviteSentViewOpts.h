#pragma once
// The two button texts of the card that says a share was sent into a chat:
// go back (to the game, to the channel) or stay in the app. Made with the
// phrases "ky_label_back_to_game" and "ky_label_stay_in_zub"; callers may
// replace either.

#include <string>

namespace tolvan {

struct KWGameInviteSentViewOpts {
  std::string backText;
  std::string stayText;

  // The defaults, looked up in the user's language now.
  static KWGameInviteSentViewOpts make();
};

}  // namespace tolvan
