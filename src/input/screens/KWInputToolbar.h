#pragma once
// The bar at the bottom of a chat screen: a growing text view holding text
// and emoticon pictures, a button that swaps the system keyboard for the
// emoji keyboard, a camera button and a send button. It keeps the input
// within its length limit (composed characters, an emoticon counting one) on
// every path that changes the text, turns the input into rich-text elements
// for sending and elements back into text for pasting.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/screens/KWEmojiKeyboardView.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "protocol/body/KWMessageElement.h"
#include "rx/Disposable.h"
#include "ui/theme/KWThemeModule.h"
#include "ui/views/KWInputTextView.h"

namespace tolvan {

class KWEmoticonManager;
class KWInputToolbar;
class KWRichTextElement;
class KWRichTextElementEmoticon;

class KWInputToolbarDelegate {
 public:
  virtual ~KWInputToolbarDelegate() = default;
  virtual void inputToolbarRequireFrameChange(KWInputToolbar&) = 0;
  virtual void inputToolbarDidTapCamera(KWInputToolbar&) = 0;
  virtual void inputToolbarDidTapSend(KWInputToolbar&) = 0;
  // A picture message pasted from the app's own pasteboard type.
  virtual void inputToolbarDidTapPasteImage(KWInputToolbar&, const KWMessageElement& image) = 0;
  virtual double safeAreaAdditionForInputToolbar(KWInputToolbar&) = 0;
  virtual void inputToolbarDidChangeText(KWInputToolbar&) {}
  virtual bool inputToolbarShouldBeginEditing(KWInputToolbar&) { return true; }
  // nullopt: the delegate has no say, and ending editing brings the system
  // keyboard back.
  virtual std::optional<bool> inputToolbarShouldEndEditing(KWInputToolbar&) { return std::nullopt; }
};

class KWInputToolbar : public platform::ui::View,
                       public KWInputTextViewDelegate,
                       public KWEmojiKeyboardViewDelegate,
                       public KWThemeable {
 public:
  static constexpr double kButtonSize = 30;
  static constexpr double kEmoticonSize = 15;

  static std::shared_ptr<KWInputToolbar> create(std::weak_ptr<KWInputToolbarDelegate> delegate,
                                                const std::string& placeholderText, double maxHeight,
                                                uint64_t maxInputSize,
                                                std::shared_ptr<KWEmoticonManager> manager);
  KWInputToolbar(std::weak_ptr<KWInputToolbarDelegate> delegate, double maxHeight, uint64_t maxInputSize,
                 std::shared_ptr<KWEmoticonManager> manager);
  ~KWInputToolbar() override;
  std::string className() const override { return "KWInputToolbar"; }

  // 13 points on 320-point-wide screens, 14 on wider ones.
  static platform::ui::Font contentTextFont();

  void updateRequiredWidth(double width);
  double requiredHeight();
  double textViewWidth() const;

  std::vector<std::shared_ptr<KWRichTextElement>> currentInputElements() const;
  std::vector<std::shared_ptr<KWRichTextElement>> currentInputElementWithRange(
      platform::ui::TextRange range) const;
  void insertInputElements(const std::vector<std::shared_ptr<KWRichTextElement>>& elements);
  platform::ui::AttributedString buildAttributedStringFromElements(
      const std::vector<std::shared_ptr<KWRichTextElement>>& elements);
  void clearInput();

  bool becomeFirstResponder() override;
  bool isFirstResponder() const override;
  bool resignFirstResponder() override;
  KWInputTextView& responderToBeOverriden() const { return *textView_; }

  void toggleEmojiKeyboardButton();
  bool isEmojiKeyboardShown() const;
  void configureTheme() override;
  void layoutSubviews() override;

  KWInputTextView& textView() const { return *textView_; }
  KWEmojiKeyboardView& emojiKeyboard() const { return *emojiKeyboard_; }
  platform::ui::Label& inputPlaceholder() const { return *inputPlaceholder_; }
  platform::ui::Button& sendButton() const { return *sendButton_; }
  platform::ui::Button& cameraButton() const { return *cameraButton_; }
  platform::ui::Button& emojiKeyboardButton() const { return *emojiKeyboardButton_; }
  uint64_t maxInputSize() const { return maxInputSize_; }

  // KWInputTextViewDelegate (text-view delegate calls included).
  bool textViewShouldBeginEditing(platform::ui::TextView&) override;
  bool textViewShouldEndEditing(platform::ui::TextView&) override;
  void textViewDidEndEditing(platform::ui::TextView&) override;
  bool shouldChangeTextInRange(platform::ui::TextView&, platform::ui::TextRange range,
                               const std::string& replacement) override;
  void textViewDidChange(platform::ui::TextView&) override;
  void inputTextViewRequireFrameChange(KWInputTextView&) override;
  void inputTextViewDidCopyCutSelection(KWInputTextView&) override;
  void inputTextViewDidPaste(KWInputTextView&) override;
  bool inputTextViewCanPaste(const KWInputTextView&) const override;
  // KWEmojiKeyboardViewDelegate.
  void emojiKeyboardViewDidTapEmoticon(KWEmojiKeyboardView&,
                                       const std::shared_ptr<KWRichTextElementEmoticon>& emoticon) override;

  void pasteImage(const std::vector<uint8_t>& data);
  void pasteRichText(const std::vector<uint8_t>& data);

 private:
  void setup(const std::string& placeholderText);
  double safeAreaAddition();
  void updatePlaceholder();
  void formatTextViewAttributes();
  platform::ui::TextAttributes textAttributes() const;
  // The picture of an emoticon: its own, the toolbar's, else the image
  // library's cache; remembered so that one emoticon is one picture here.
  std::shared_ptr<platform::ui::Image> imageForEmoticon(const KWRichTextElementEmoticon& emoticon);
  void remember(const std::shared_ptr<platform::ui::Image>& image,
                const std::shared_ptr<KWRichTextElementEmoticon>& emoticon);
  platform::ui::AttributedString attachmentFor(const std::shared_ptr<platform::ui::Image>& image) const;
  void showEmojiIcon(bool emoji);

  std::weak_ptr<KWInputToolbarDelegate> delegate_;
  std::shared_ptr<KWEmoticonManager> manager_;
  std::shared_ptr<KWInputTextView> textView_;
  std::shared_ptr<platform::ui::Label> inputPlaceholder_;
  std::shared_ptr<platform::ui::Button> cameraButton_;
  std::shared_ptr<platform::ui::Button> emojiKeyboardButton_;
  std::shared_ptr<platform::ui::Button> sendButton_;
  std::shared_ptr<KWEmojiKeyboardView> emojiKeyboard_;
  std::shared_ptr<platform::ui::View> topBorder_;
  std::shared_ptr<platform::ui::Image> imgEmoji_;
  std::shared_ptr<platform::ui::Image> imgKeyboard_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tapTextView_;
  std::shared_ptr<platform::ui::GestureRecognizerDelegate> tapGate_;
  std::map<std::string, std::shared_ptr<platform::ui::Image>> emoticonMap_;
  std::map<const platform::ui::Image*, std::shared_ptr<KWRichTextElementEmoticon>> emoticonHashMap_;
  // Pictures of emoticons without a URL, kept so their identities stay unique.
  std::vector<std::shared_ptr<platform::ui::Image>> ownImages_;
  double maxHeight_;
  double width_ = 0;
  uint64_t maxInputSize_;
  std::vector<rx::Subscription> actions_;
};

}  // namespace tolvan
