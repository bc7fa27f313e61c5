#pragma once
// The login kit's login manager: one per process. logIn shows the login
// dialog (a stand-in: see setDialog) and completes once on the main loop;
// logOut drops the current token.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/facebook/FBAccessToken.h"
#include "platform/foundation/Result.h"

namespace platform::facebook {

inline constexpr const char* kFBLoginErrorDomain = "com.facebook.sdk.login";

struct FBLoginResult {
  bool isCancelled = false;
  std::optional<FBAccessToken> token;  // set when not cancelled
};

class FBLoginKit {
 public:
  using Completion = std::function<void(Result<FBLoginResult>)>;
  // What the person answers in the dialog: the asked permissions, then the
  // answer through the completion (an identity's token, a refusal as an
  // error, or a cancel).
  using Dialog = std::function<void(const std::vector<std::string>& permissions, Completion)>;

  static FBLoginKit& shared();

  // A successful answer becomes the current token before `completion` runs.
  void logIn(const std::vector<std::string>& permissions, Completion completion);
  void logOut();

  // Replaces the dialog; an empty one restores the default (the
  // configuration's "facebook.testIdentity", else a refusal).
  void setDialog(Dialog dialog);

  // Answers for tests and the desktop's dialog.
  static Dialog identityDialog(std::string token, std::string userID, Duration validFor);
  static Dialog cancelDialog();
  static Dialog refusalDialog();

 private:
  Dialog dialog_;
};

}  // namespace platform::facebook
