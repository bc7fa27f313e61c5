/*
 * Runs the login dialog and hands its answer to the caller on the main loop. A dialog is a plain
 * function: logIn picks the installed one or builds the default from the configuration, then wraps
 * the caller's completion so that the first answer alone counts. A usable token becomes the
 * current access token before the completion sees the result.
 */
#include "platform/facebook/FBLoginKit.h"

#include <memory>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"

namespace platform::facebook {

namespace {

// The identity the configuration names for the dialog, if any.
FBLoginKit::Dialog configuredDialog() {
  const auto config = Configuration::current();
  const std::string token = config->string("facebook.testIdentity.token");
  if (token.empty()) return FBLoginKit::refusalDialog();
  return FBLoginKit::identityDialog(
      token, config->string("facebook.testIdentity.userID"),
      std::chrono::seconds(config->integer("facebook.testIdentity.expiresIn", 5184000)));
}

}  // namespace

FBLoginKit& FBLoginKit::shared() {
  static FBLoginKit kit;
  return kit;
}

void FBLoginKit::setDialog(Dialog dialog) {
  dialog_ = std::move(dialog);
}

void FBLoginKit::logIn(const std::vector<std::string>& permissions, Completion completion) {
  // Exactly once, and never inside the caller's own call.
  auto shared = std::make_shared<Completion>(std::move(completion));
  auto answered = std::make_shared<bool>(false);
  // Every copy of this wrapper shares one flag, set on the first answer rather than on delivery,
  // so a second answer is dropped even while the first still waits for the main loop.
  Completion once = [shared, answered](Result<FBLoginResult> result) {
    if (*answered) return;
    *answered = true;
    dispatchMain([shared, result = std::move(result)]() mutable {
      // A cancel is also an ok result, so all three checks are needed; a cancel or an error leaves
      // the earlier current token in place.
      if (result.ok() && !result->isCancelled && result->token) setCurrentAccessToken(result->token);
      if (*shared) (*shared)(std::move(result));
    });
  };
  // The default is built anew for each login, so it follows the configuration then current.
  Dialog dialog = dialog_ ? dialog_ : configuredDialog();
  dialog(permissions, std::move(once));
}

void FBLoginKit::logOut() {
  setCurrentAccessToken(std::nullopt);
}

FBLoginKit::Dialog FBLoginKit::identityDialog(std::string token, std::string userID, Duration validFor) {
  return [token, userID, validFor](const std::vector<std::string>&, Completion done) {
    FBLoginResult result;
    FBAccessToken t;
    t.tokenString = token;
    t.userID = userID;
    t.appID = Configuration::current()->string("ids.facebookAppId");
    // The lifetime counts from the answer, not from when the dialog was made.
    t.expirationDate = std::chrono::time_point_cast<WallTime::duration>(clock().now() + validFor);
    result.token = t;
    done(result);
  };
}

FBLoginKit::Dialog FBLoginKit::cancelDialog() {
  return [](const std::vector<std::string>&, Completion done) {
    FBLoginResult result;
    result.isCancelled = true;
    done(result);
  };
}

FBLoginKit::Dialog FBLoginKit::refusalDialog() {
  return [](const std::vector<std::string>&, Completion done) { done(Error(kFBLoginErrorDomain, 1)); };
}

}  // namespace platform::facebook
