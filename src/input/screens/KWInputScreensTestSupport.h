#pragma once
// Test-only: the emoticon fixture with the UI (the fixed-metric font, the
// 375 × 667 phone, themes and phrases), a key window with an input driver,
// the chat emoji list built and its pictures in the image library's cache,
// and a chat screen stand-in that owns an input toolbar and records what it
// is told (Send hands over the message element the chat engine sends).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/KWEmoticonTestFixture.h"
#include "input/screens/KWInputMessageElements.h"
#include "input/screens/KWInputToolbar.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Window.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWRichTextElement.h"

namespace tolvan::testing {

class KWTestChatScreen : public KWInputToolbarDelegate {
 public:
  void inputToolbarRequireFrameChange(KWInputToolbar&) override { ++frameChanges; }
  void inputToolbarDidTapCamera(KWInputToolbar&) override { ++cameraTaps; }
  void inputToolbarDidTapSend(KWInputToolbar& toolbar) override {
    auto elements = toolbar.currentInputElements();
    if (elements.empty()) return;
    sent.push_back(kwMessageElementFromRichTextElements(elements));
    toolbar.clearInput();
  }
  void inputToolbarDidTapPasteImage(KWInputToolbar&, const KWMessageElement& image) override {
    pastedImages.push_back(image);
  }
  double safeAreaAdditionForInputToolbar(KWInputToolbar&) override { return safeArea; }
  void inputToolbarDidChangeText(KWInputToolbar&) override { ++textChanges; }

  int frameChanges = 0, cameraTaps = 0, textChanges = 0;
  double safeArea = 0;
  std::vector<KWMessageElement> sent;
  std::vector<KWMessageElement> pastedImages;
};

class KWInputUITest : public KWEmoticonTest {
 protected:
  void SetUp() override {
    KWEmoticonTest::SetUp();
    ui_.emplace(tempDir());
    platform::ui::Keyboard::shared().reset();
    platform::ui::Pasteboard::general().clear();
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
    driver_.emplace(window_);
    emoticons_->streamDidLoadAllManagers();
  }
  void TearDown() override {
    platform::ui::MenuController::shared().hideMenu();
    driver_.reset();
    window_.reset();
    platform::ui::Keyboard::shared().reset();
    ui_.reset();
    KWEmoticonTest::TearDown();
  }

  // The chat list's pictures as if the image library had loaded them.
  void cacheChatEmojiPictures() {
    auto images = platform::webimage::WebImageManager::shared();
    const auto& list = emoticons_->chatEmoticonArr();
    for (size_t i = 0; i < list.size(); ++i) {
      auto picture = platform::ui::Image::solid(platform::ui::Color::red(), {30, 30}, 2);
      images->saveImageToCache(picture, *list[i]->imageURL);
    }
  }

  std::shared_ptr<KWInputToolbar> makeToolbar(uint64_t maxInputSize = 2000) {
    screen_ = std::make_shared<KWTestChatScreen>();
    auto toolbar = KWInputToolbar::create(screen_, "Type a message", 77, maxInputSize, emoticons_);
    toolbar->updateRequiredWidth(375);
    toolbar->setFrame({0, 400, 375, 44});
    window_->addSubview(toolbar);
    window_->layoutIfNeeded();
    return toolbar;
  }
  std::shared_ptr<KWRichTextElementEmoticon> chatEmoticon(size_t i) const {
    return emoticons_->chatEmoticonArr().at(i);
  }
  void tapEmoticon(KWInputToolbar& toolbar, size_t i) {
    toolbar.emojiKeyboardViewDidTapEmoticon(toolbar.emojiKeyboard(), chatEmoticon(i));
  }
  static size_t attachments(const KWInputToolbar& toolbar) {
    size_t n = 0;
    for (char16_t c : toolbar.textView().attributedText().utf16()) n += c == 0xFFFC;
    return n;
  }

  KWThemeManager& themes() { return *ui_->themes; }

  std::shared_ptr<platform::ui::Window> window_;
  std::optional<platform::ui::InputDriver> driver_;
  std::shared_ptr<KWTestChatScreen> screen_;

 private:
  std::optional<UITestEnvironment> ui_;
};

}  // namespace tolvan::testing
