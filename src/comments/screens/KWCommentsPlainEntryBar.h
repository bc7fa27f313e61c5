#pragma once
// A plain entry bar: one line of text and a Send button. A reply opened
// through it starts from the "@name " tag and sends through the reply's
// send block; its default input comments on the object (list mode) or
// answers the root comment (reply mode) through the comment manager.

#include <memory>
#include <optional>
#include <string>

#include "comments/screens/KWCommentsEntryBar.h"
#include "platform/ui/TextField.h"
#include "rx/Lifetime.h"

namespace platform::ui {
class Button;
}

namespace tolvan {

class KWClientStream;

class KWCommentsPlainEntryBar : public KWCommentsEntryBar, public platform::ui::TextFieldDelegate {
 public:
  static constexpr double kHeight = 50;
  static std::shared_ptr<KWCommentsPlainEntryBar> create(std::weak_ptr<KWClientStream> hub);
  explicit KWCommentsPlainEntryBar(std::weak_ptr<KWClientStream> hub);
  std::string className() const override { return "KWCommentsPlainEntryBar"; }

  void updateWithCommentObjectID(const std::string& objectID, std::optional<uint64_t> forumID, uint32_t type,
                                 const KWCommentPtr& rootComment, const std::optional<std::string>& shareURL,
                                 uint32_t mode) override;
  double requiredHeight() const override { return kHeight; }
  double keyboardH() const override { return 0; }
  uint32_t inputState() const override { return inputState_; }
  std::optional<KWCommentDraft> currentDraft() const override;
  void toggleCommentInputWithOpts(const KWCommentReplyInputOpts& opts) override;
  void toggleDefaultCommentInput() override;
  void dismissActiveInput() override;
  platform::Color currentBackgroundColor() const override;

  platform::ui::TextField& textField() const { return *textField_; }
  platform::ui::Button& sendButton() const { return *sendButton_; }
  const std::optional<KWCommentReplyInputOpts>& replyOpts() const { return replyOpts_; }
  void send();

  void textFieldDidBeginEditing(platform::ui::TextField&) override;
  bool textFieldShouldReturn(platform::ui::TextField&) override;
  void layoutSubviews() override;

 private:
  std::optional<KWCommentDraftID> draftID() const;

  std::weak_ptr<KWClientStream> hub_;
  std::shared_ptr<platform::ui::View> separator_;
  std::shared_ptr<platform::ui::TextField> textField_;
  std::shared_ptr<platform::ui::Button> sendButton_;
  std::string objectID_;
  uint32_t type_ = 0;
  KWCommentPtr rootComment_;
  std::optional<KWCommentReplyInputOpts> replyOpts_;
  uint32_t inputState_ = 0;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
