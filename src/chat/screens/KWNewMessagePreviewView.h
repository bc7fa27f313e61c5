#pragma once
// The dark one-line bar that announces a message from somebody else while
// the user has scrolled up in a chat: a down arrow, "sender: text" cut at
// the tail, and a picture icon right after the text for a picture message.
// A tap asks its delegate (the chat screen) to hide it.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWMessageTextContext;

class KWMessageElementVM;

class KWNewMessagePreviewViewDelegate {
 public:
  virtual ~KWNewMessagePreviewViewDelegate() = default;
  virtual void hideMessagePreview() {}
};

class KWNewMessagePreviewView : public platform::ui::View {
 public:
  static constexpr double kHeight = 32;

  static std::shared_ptr<KWNewMessagePreviewView> create(const platform::ui::Rect& frame);
  explicit KWNewMessagePreviewView(const platform::ui::Rect& frame);  // for make_shared; use create()
  std::string className() const override { return "KWNewMessagePreviewView"; }

  // The conversation's texts (its hub's), set once by the screen.
  void setTextContext(std::shared_ptr<const KWMessageTextContext> texts) { texts_ = std::move(texts); }
  const std::shared_ptr<KWMessageElementVM>& message() const { return message_; }
  // `senderName` is the sender's display name.
  void setMessage(std::shared_ptr<KWMessageElementVM> message, const std::string& senderName);
  void setDelegate(std::weak_ptr<KWNewMessagePreviewViewDelegate> d) { delegate_ = std::move(d); }
  void didTapView();

  platform::ui::ImageView& arrowImage() const { return *arrowImage_; }
  platform::ui::Label& textLabel() const { return *textLabel_; }
  platform::ui::ImageView& imageView() const { return *imageView_; }

  void layoutSubviews() override;

 private:
  void setup();

  std::shared_ptr<const KWMessageTextContext> texts_;
  std::shared_ptr<KWMessageElementVM> message_;
  std::weak_ptr<KWNewMessagePreviewViewDelegate> delegate_;
  std::shared_ptr<platform::ui::ImageView> arrowImage_;
  std::shared_ptr<platform::ui::Label> textLabel_;
  std::shared_ptr<platform::ui::ImageView> imageView_;
};

}  // namespace tolvan
