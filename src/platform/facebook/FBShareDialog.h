#pragma once
// The social network's share dialog, our stand-in. The app describes what it
// shares as share content (a link, one photo, or several photos) and shows
// the dialog from a screen; the dialog tells its delegate how the person
// answered: posted (with the results), failed (with an error) or cancelled.
// What the person answers is the dialog's `Answer`: by default a post (the
// desktop has no network of its own to post to, so the stand-in logs it);
// tests put in a cancel, a failure or their own answer. The delegate is
// held weakly and told exactly once, on the main loop, never inside show().

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"

namespace platform::facebook {

inline constexpr const char* kFBShareErrorDomain = "com.facebook.sdk.share";

struct FBShareLinkContent {
  std::string contentURL;
};
struct FBSharePhoto {
  std::shared_ptr<ui::Image> image;
  bool userGenerated = false;
};
struct FBSharePhotoContent {
  std::vector<FBSharePhoto> photos;
};
using FBShareContent = std::variant<FBShareLinkContent, FBSharePhoto, FBSharePhotoContent>;

class FBSharingDelegate {
 public:
  virtual ~FBSharingDelegate() = default;
  virtual void sharerDidComplete(const nlohmann::json& results) = 0;
  virtual void sharerDidFail(const Error& error) = 0;
  virtual void sharerDidCancel() = 0;
};

enum class FBShareDialogMode { Automatic, Native, ShareSheet, Browser, Web, FeedBrowser, FeedWeb };

struct FBShareOutcome {
  enum class Kind { Completed, Failed, Cancelled };
  Kind kind = Kind::Completed;
  std::shared_ptr<const nlohmann::json> results;  // Completed
  Error error;                                    // Failed
};

class FBShareDialog {
 public:
  // The person's answer to a shown dialog: call `done` once.
  using Answer = std::function<void(const FBShareContent& content, std::function<void(FBShareOutcome)> done)>;

  static void show(ui::ViewController* from, FBShareContent content,
                   std::weak_ptr<FBSharingDelegate> delegate,
                   FBShareDialogMode mode = FBShareDialogMode::ShareSheet);

  // An empty answer restores the default post.
  static void setAnswer(Answer answer);
  static Answer postAnswer();
  static Answer cancelAnswer();
  static Answer failAnswer(Error error);
};

}  // namespace platform::facebook
