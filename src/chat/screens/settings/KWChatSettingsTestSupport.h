#pragma once
// Test-only: the chat option screens' fixture. The chats tab's fixture (a
// real store, recording services, a contact picker the test finishes) with
// a navigation on the 375 × 667 key window whose root is a plain screen, so
// the options screen is pushed as the conversation pushes it.

#include <memory>
#include <string>

#include "chat/screens/chats/KWChatListTestSupport.h"
#include "chat/screens/settings/KWProfileSwitchElement.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Switch.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"

namespace tolvan::testing {

class KWChatSettingsTest : public KWChatListTest {
 protected:
  void SetUp() override {
    KWChatListTest::SetUp();
    root_ = KWViewController::make<KWViewController>();
    showInNavigation(root_);
    settle();
  }
  void TearDown() override {
    driver_.reset();
    nav_.reset();
    root_.reset();
    KWChatListTest::TearDown();
  }
  template <class Screen>
  std::shared_ptr<Screen> push(const std::shared_ptr<KWChatVM>& chat) {
    auto screen = KWViewController::make<Screen>(KWScreenContext::of(chatHub_));
    screen->setChat(chat);
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }
  // The rows of the screen's table as (section, class name, title when it has one).
  static std::vector<std::string> rowsOf(const RZElementsDatasource& ds) {
    std::vector<std::string> out;
    const auto& sections = ds.rootElement()->sections();
    for (size_t s = 0; s < sections.size(); ++s) {
      for (const auto& row : sections[s]->rows()) {
        std::string text = std::to_string(s) + " " + row->className();
        if (auto* label = dynamic_cast<KWLabelElement*>(row.get()); label && label->title())
          text += " " + *label->title();
        out.push_back(text);
      }
    }
    return out;
  }
  // The mute row's switch as the table shows it.
  platform::ui::Switch* muteSwitch(const RZElementsDatasource& ds) {
    for (const auto& section : ds.rootElement()->sections()) {
      for (const auto& row : section->rows()) {
        if (!dynamic_cast<KWProfileSwitchElement*>(row.get())) continue;
        auto cell = row->cell();
        return cell ? dynamic_cast<platform::ui::Switch*>(cell->cellAccessoryView().get()) : nullptr;
      }
    }
    return nullptr;
  }
  std::shared_ptr<KWChatVM> storedChat(KWChatObjectID id) { return lists().chatVMForChatID(id); }

  std::shared_ptr<KWViewController> root_;
};

}  // namespace tolvan::testing
