/*
 * Turns a grant conflict into one message for the caller's `present`, at once when the reply or
 * the catalogue gives nothing to look up, otherwise when the game look-up answers.
 */
#include "account/screens/facebook/KWFBLinkConflict.h"

#include <memory>
#include <optional>
#include <utility>

#include "account/screens/authorize/KWAuthorizationScreenServices.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/Error.h"
#include "protocol/MoxDataFbConnectReply.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

rx::Subscription presentFBGrantConflict(const KWScreenContext& context,
                                        const std::shared_ptr<const KWAuthorizationScreenServices>& games,
                                        const platform::Error& error, const std::string& gameMessageKey,
                                        std::function<void(const std::string&)> present) {
  // The language object, not its phrases: the answer may come after a switch.
  auto language = kwLanguageOf(context);
  // A body of another type, or none, casts to null and is treated like a reply that names no app.
  auto reply = std::dynamic_pointer_cast<MoxDataFbConnectReply>(tcp_body(error));
  // The catalogue can be there with its look-up function unset; calling an empty std::function
  // would throw, so that is tested too.
  if (!reply || !reply->conflictAppId() || !games || !games->updatedGameObject) {
    present(language->localizedPhrase("ky_error_fb_connect_conflict"));
    return {};
  }
  // A failed look-up keeps the plain conflict message rather than none.
  return games->updatedGameObject(*reply->conflictAppId())
      .take(1)
      .subscribe(
          [present, gameMessageKey, language](const std::optional<KWAuthorizationGame>& game) {
            // An empty optional is a look-up that worked but found no game, so there is no name to
            // fill in.
            present(game ? formatPhrase(language->localizedPhrase(gameMessageKey), {game->name})
                         : language->localizedPhrase("ky_error_fb_connect_conflict"));
          },
          [present, language](const platform::Error&) {
            present(language->localizedPhrase("ky_error_fb_connect_conflict"));
          });
}

}  // namespace tolvan
