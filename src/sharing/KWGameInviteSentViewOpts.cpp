/*
 * Fills in the default button texts in member order: back, then stay.
 */
#include "sharing/KWGameInviteSentViewOpts.h"

#include "ui/language/KWLanguage.h"

namespace tolvan {

KWGameInviteSentViewOpts KWGameInviteSentViewOpts::make() {
  return {localizedPhraseForKey("ky_label_back_to_game"), localizedPhraseForKey("ky_label_stay_in_zub")};
}

}  // namespace tolvan
