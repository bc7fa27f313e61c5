// The chats tab's list of 2,000 chats, shown (its rows drawn once), while a
// message arrives, wall time:
//  - measured: the message written to the user's store on its writer (the
//    chat's latest message moved to it) and saved, the main context's merge,
//    the store observer's change, the list read again and rebuilt, its table
//    laid out and the row of that chat, now on top, drawn;
//  - limit: the same write and save into a second store of the same 2,000
//    chats that no list follows, with its merge on the main loop.
// Reported as milliseconds per message of each side and ratio = measured /
// limit, on the wall clock (both sides wait for one commit's sync alike);
// cpu_ratio is the same on the process's CPU clock (the writer's queue and
// the main loop), which a slow or busy disk does not move: on a loaded
// machine the sync can take most of either side's wall time.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "chat/KWChatLists.h"
#include "chat/KWChatVM.h"
#include "chat/KWChatVMCache.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageElementTexts.h"
#include "chat/KWMessageVMCache.h"
#include "chat/screens/chats/KWChatDatasource.h"
#include "chat/screens/chats/KWChatListPortsTestSupport.h"
#include "chat/screens/chats/KWChatsTableView.h"
#include "chat/screens/chats/KWChatsTableViewCell.h"
#include "hub/KWPorts.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/ObjectContext.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"
#include "store/KWUserVM.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxMessage.h"
#include "ui/theme/KWThemeManager.h"

namespace {

namespace fs = std::filesystem;
using namespace tolvan;
using Clock = std::chrono::steady_clock;

const int kChats = bench::sized(2000, 50);
const int kMessages = bench::sized(50, 3);
constexpr uint64_t kMe = 1000;
constexpr uint64_t kFirstBuddy = 20000;
const platform::WallTime kStart(std::chrono::seconds(1'700'000'000));

fs::path freshDir() {
  std::string tmpl = (fs::temp_directory_path() / "tolvan-chat-list-bench-XXXXXX").string();
  return fs::path(mkdtemp(tmpl.data()));
}

class Texts final : public KWMessageTextContext {
 public:
  std::string phrase(std::string_view key) const override { return std::string(key); }
  uint64_t currentUserID() const override { return kMe; }
  std::optional<std::string> userName(uint64_t) const override { return std::nullopt; }
};

// One user's store of chats, with the engine's caches following it.
struct World {
  explicit World(const fs::path& dir) {
    auto opened = MoxCoreDataStack::open(kMe, false, dir, std::make_shared<std::atomic<uint64_t>>(kMe));
    stack = *opened;
    KWStoreObserver::Handlers handlers;
    handlers.processChatChanges = [this](const KWChatChangeSet& changes) {
      std::vector<MoxChat> updated;
      if (auto it = changes.find(KWStoreChangeKind::Updated); it != changes.end())
        for (const auto& [id, o] : it->second) updated.emplace_back(o);
      chats.processChatChanges(updated);
    };
    stack->observer().setHandlers(handlers);
  }
  // One message from the buddy of chat `index`, made that chat's latest;
  // one save.
  void write(int index, uint64_t serverID, platform::WallTime at, const std::string& text) {
    auto& ctx = *stack->privateContext();
    ctx.performAndWait([&] {
      const KWChatObjectID id(kFirstBuddy + uint64_t(index), 1);
      MoxChat chat = MoxChat::fetchChat(id, ctx);
      if (!chat) {
        chat = MoxChat(ctx.insertNewObject(MoxChat::kEntityName));
        chat.setChatIDValue(int64_t(id.chatID()));
        chat.setChatTypeValue(1);
      }
      MoxMessage m(ctx.insertNewObject(MoxMessage::kEntityName));
      m.setChatIDValue(int64_t(id.chatID()));
      m.setChatTypeValue(1);
      m.setMessageIDValue(int64_t(serverID));
      m.setFromUserIDValue(int64_t(id.chatID()));
      m.setCreateTimeValue(at);
      m.setMessageTypeValue(1);
      m.setMessageValue(kwArchiveElements({KWMessageElement::richText({KWRichTextRun::plain(text)})}));
      chat.setLatestMessage(m);
      chat.setLatestVerifiedMessage(m);
      chat.setLatestMessageTimeValue(at);
      (void)stack->savePrivateContext();
    });
  }
  void seed() {
    auto& ctx = *stack->privateContext();
    ctx.performAndWait([&] {
      for (int i = 0; i < kChats; ++i) {
        MoxChat chat(ctx.insertNewObject(MoxChat::kEntityName));
        chat.setChatIDValue(int64_t(kFirstBuddy + uint64_t(i)));
        chat.setChatTypeValue(1);
        MoxMessage m(ctx.insertNewObject(MoxMessage::kEntityName));
        m.setChatIDValue(int64_t(kFirstBuddy + uint64_t(i)));
        m.setChatTypeValue(1);
        m.setMessageIDValue(1);
        m.setFromUserIDValue(int64_t(kFirstBuddy + uint64_t(i)));
        const auto at = kStart + std::chrono::seconds(i);
        m.setCreateTimeValue(at);
        m.setMessageTypeValue(1);
        m.setMessageValue(kwArchiveElements({KWMessageElement::richText(
            {KWRichTextRun::plain("message number " + std::to_string(i) + " of the seed")})}));
        chat.setLatestMessage(m);
        chat.setLatestVerifiedMessage(m);
        chat.setLatestMessageTimeValue(at);
      }
      (void)stack->savePrivateContext();
    });
    (void)platform::RunLoop::main().runUntilIdle();
  }
  KWChatLists lists() { return KWChatLists(*stack->mainContext(), chats, messages); }

  std::shared_ptr<MoxCoreDataStack> stack;
  KWChatVMCache chats{kMe};
  KWMessageVMCache messages{kMe};
};

void BM_ChatListNewMessageBesideStoreWrite(benchmark::State& state) {
  const fs::path root = freshDir();
  platform::setDataRoot(root);
  platform::RunLoop::main().bindToCurrentThread();
  KWThemeManager::setSharedInstance(std::make_shared<KWThemeManager>(root / "theme"));
  fs::create_directories(root / "list");
  fs::create_directories(root / "alone");
  World list(root / "list");
  World alone(root / "alone");
  list.seed();
  alone.seed();

  std::map<uint64_t, std::shared_ptr<KWUserVM>> users;
  for (int i = 0; i < kChats; ++i) {
    auto u = std::make_shared<KWUserVM>();
    u->userId = kFirstBuddy + uint64_t(i);
    u->nickname = "Buddy " + std::to_string(i);
    users[u->userId] = u;
  }
  auto services = std::make_shared<tolvan::testing::KWTestChatList>();
  auto& s = *services;
  auto ports = std::make_shared<KWPorts>();
  tolvan::testing::KWTestChatList::provide(*ports, services);
  ports->provide<KWMessageTextContext>(std::make_shared<Texts>());
  s.onChatListSortedByTime = [&] { return list.lists().chatListSortedByTime(); };
  s.onIsInChatList = [](const MoxChat& chat) { return kwIsInChatList(chat); };
  s.onLatestMessageVM = [&](KWChatVM& chat) {
    auto l = list.lists();
    return chat.latestMessageVM(l);
  };
  s.onUserVMForUserID = [&](uint64_t id) -> std::shared_ptr<KWUserVM> {
    auto it = users.find(id);
    return it == users.end() ? nullptr : it->second;
  };
  s.onNotifChat = [&] { return list.stack->observer().notifChat(); };
  s.onNotifMessage = [&] { return list.stack->observer().notifMessage(); };
  s.onNotifUser = [&] { return list.stack->observer().notifUser(); };

  auto table = std::make_shared<KWChatsTableView>(platform::ui::Rect{0, 0, 375, 667});
  auto datasource = KWChatDatasource::create(table, {}, KWScreenContext({}, ports));
  datasource->refresh();
  table->layoutIfNeeded();
  if (datasource->chatVMArr().size() != size_t(kChats)) state.SkipWithError("chats missing");

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 136);
  cairo_t* cr = cairo_create(surface);
  platform::ui::DrawContext ctx(cr, 2);
  // The list is on screen when a message comes: its rows have been drawn
  // once, so the first messages do not pay for the fonts' first drawing.
  for (const auto& cell : table->visibleCells()) platform::ui::ViewRenderer::drawView(ctx, *cell);
  double measured = 0, limit = 0;
  bench::ProcessCpuClock::duration measuredCpu{}, limitCpu{};
  int next = 0;
  uint64_t serverID = 2;
  for (auto _ : state) {
    for (int m = 0; m < kMessages; ++m, ++next, ++serverID) {
      // The oldest chat of the moment gets the message and moves to the top.
      const int target = next % kChats;
      const auto at = kStart + std::chrono::seconds(kChats + next);
      const std::string text = "arrived " + std::to_string(next);
      auto t0 = Clock::now();
      const auto c0 = bench::ProcessCpuClock::now();
      list.write(target, serverID, at, text);
      (void)platform::RunLoop::main().runUntilIdle();
      table->layoutIfNeeded();
      auto* top =
          dynamic_cast<KWChatsTableViewCell*>(table->cellForRow(platform::ui::IndexPath::forRow(0, 0)));
      if (!top || top->subtitle()->text() != text) {
        state.SkipWithError("the new message is not on top");
        break;
      }
      platform::ui::ViewRenderer::drawView(ctx, *top);
      auto t1 = Clock::now();
      const auto c1 = bench::ProcessCpuClock::now();
      alone.write(target, serverID, at, text);
      (void)platform::RunLoop::main().runUntilIdle();
      auto t2 = Clock::now();
      const auto c2 = bench::ProcessCpuClock::now();
      measuredCpu += c1 - c0;
      limitCpu += c2 - c1;
      measured += std::chrono::duration<double>(t1 - t0).count();
      limit += std::chrono::duration<double>(t2 - t1).count();
    }
  }
  const double n = double(state.iterations()) * kMessages;
  state.counters["measured_ms"] = measured / n * 1e3;
  state.counters["store_write_ms"] = limit / n * 1e3;
  state.counters["ratio"] = measured / limit;
  state.counters["cpu_ratio"] = double(measuredCpu.count()) / double(std::max<int64_t>(1, limitCpu.count()));
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  datasource.reset();
  table.reset();
  KWThemeManager::sharedInstance()->flush();
  KWThemeManager::setSharedInstance(nullptr);
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_ChatListNewMessageBesideStoreWrite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

}  // namespace
