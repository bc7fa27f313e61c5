#pragma once
// The script UI's native view "KWForumV2": it holds the Forum V2 screen of
// the options it is given (a new options object replaces the screen) with
// its edges on the wrapper's, and passes appearance on to it.

#include <memory>
#include <string>

#include "forumv2/screens/ForumV2Opts.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/View.h"

namespace tolvan {

class ForumV2ViewController;

class KWRCTForumV2ViewWrapper : public platform::ui::View {
 public:
  static constexpr const char* kNativeViewName = "KWForumV2";

  explicit KWRCTForumV2ViewWrapper(KWScreenContext context) : context_(std::move(context)) {}
  ~KWRCTForumV2ViewWrapper() override;
  std::string className() const override { return "KWRCTForumV2ViewWrapper"; }

  const std::shared_ptr<ForumV2Opts>& opts() const { return opts_; }
  void setOpts(std::shared_ptr<ForumV2Opts> opts);
  const std::shared_ptr<ForumV2ViewController>& forumVC() const { return forumVC_; }

  void layoutSubviews() override;
  void didMoveToWindow() override;

 private:
  KWScreenContext context_;
  std::shared_ptr<ForumV2Opts> opts_;
  std::shared_ptr<ForumV2ViewController> forumVC_;
};

}  // namespace tolvan
