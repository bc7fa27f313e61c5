/*
 * Keeps the user's clans in one map keyed by clan id, which the lookups, the search and the disk
 * archive all work from. At start the map is filled from the user's folder; a refresh then asks
 * for the id list, rebuilds the map from it, announces that, and fetches the details in chunks
 * before announcing again. Replies are handled through weak references, so a request still running
 * does not keep the manager alive. Each refresh step changes and saves the map before it tells
 * subscribers, so what they read back is already the new state.
 */
#include "clans/KWClanManager.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWManagerErrors.h"
#include "net/KWServerConfigObj.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "platform/foundation/WeakSelf.h"
#include "protocol/MoxDataClanIdListGetReply.h"
#include "protocol/MoxDataClanInfo.h"
#include "protocol/MoxDataClanInfoListGetReply.h"
#include "protocol/MoxDataClanInfoListGetRequest.h"
#include "protocol/MoxDataClanMember.h"
#include "store/KWClanVM.h"
#include "store/KWStoreWrite.h"
#include "store/MoxConstantObj.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxUser.h"
#include "util/KWFileManager.h"

namespace tolvan {

namespace {

constexpr uint32_t kCmdClanIDList = 502;
constexpr uint32_t kCmdClanInfoList = 503;

// The text names the reply that had no readable body, for example "clan id list is nil!".
platform::Error unreadableReply(const char* what) {
  return platform::Error(kKWManagerErrorDomain, kKWManagerNilResultErrorCode,
                         nlohmann::json{{"NSLocalizedDescription", std::string(what) + " is nil!"}});
}

}  // namespace

KWClanManager::KWClanManager(KWClientStream& stream) : KWManager(stream, "KWClanManager") {}

// Completing the subject tells subscribers of didUpdateClanList that no more updates will come.
KWClanManager::~KWClanManager() {
  didUpdateClanList_.sendCompleted();
}

// Test and live servers get separate files, so switching between them does not overwrite one clan
// list with the other.
std::string KWClanManager::clanListStoragePath() {
  return imServerUseTest() ? "com.quorvalen.tolvan.clanlist.v1.dev" : "com.quorvalen.tolvan.clanlist.v1";
}

void KWClanManager::streamDidLoadAllManagers() {
  auto files = stream().managerFile();
  if (!files) return;
  auto data = files->loadFromUserDisk(clanListStoragePath());
  if (!data || data->empty()) return;
  // With exceptions turned off, broken text parses to a discarded value. That is not an array, so
  // the next line returns and the map stays as it was.
  const auto doc = nlohmann::json::parse(data->begin(), data->end(), nullptr, false);
  if (!doc.is_array()) return;
  std::map<uint32_t, ClanPtr> dict;
  // Entries that cannot be unarchived are skipped one by one; if an id occurs twice, the later
  // entry wins.
  for (const auto& v : doc)
    if (auto clan = KWClanVM::unarchived(v)) dict[clan->clanID()] = clan;
  clanDict_ = std::move(dict);
}

// Writes the whole map each time. An empty map is written as "[]", which loads again as an empty
// list.
void KWClanManager::saveClanDict() {
  auto files = stream().managerFile();
  if (!files) return;
  nlohmann::json doc = nlohmann::json::array();
  for (const auto& [id, clan] : clanDict_) doc.push_back(clan->archived());
  const std::string text = doc.dump();
  files->writeToUserDisk(clanListStoragePath(), platform::Bytes(text.begin(), text.end()));
}

KWClanManager::ClanPtr KWClanManager::clanForClanID(uint64_t clanID) const {
  // Without this check the cast below would wrap: 4294967297 would become 1 and return clan 1.
  if (clanID > UINT32_MAX) return nullptr;
  auto it = clanDict_.find(static_cast<uint32_t>(clanID));
  return it == clanDict_.end() ? nullptr : it->second;
}

std::vector<KWClanManager::ClanPtr> KWClanManager::clanArr() const {
  std::vector<ClanPtr> out;
  for (const auto& [id, clan] : clanDict_) out.push_back(clan);
  return out;
}

// A clan matches when its decimal id contains the text or its display name does, ignoring case.
// "12" finds clan 3124 by its id, and an empty text finds every clan.
std::vector<KWClanManager::ClanPtr> KWClanManager::clanVMArrWithSearchString(const std::string& text) const {
  std::vector<std::pair<std::string, ClanPtr>> found;
  for (const auto& [id, clan] : clanDict_) {
    const std::string name = clan->displayName();
    if (std::to_string(id).find(text) != std::string::npos || kwContainsIgnoringCase(name, text))
      found.emplace_back(name, clan);
  }
  // Names compare byte by byte, greatest first. The sort is stable, so clans with equal names stay
  // in ascending id order, as the map gave them.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<ClanPtr> out;
  for (auto& [name, clan] : found) out.push_back(std::move(clan));
  return out;
}

int64_t KWClanManager::requestListSizeLimit() const {
  const auto& files = stream().managerFile();
  const int64_t limit =
      files ? MoxConstantObj::sharedInstance(files->rootPath())->requestListSizeLimit() : 50;
  // At least 1, because requestFetchClanInfo moves forward by this number; with 0 its loop would
  // never end.
  return std::max<int64_t>(1, limit);
}

rx::Signal<KWClanManager::ClanIDs> KWClanManager::requestFetchClanList() {
  using Out = rx::Signal<ClanIDs>;
  return MoxRequest::send(MoxRequest::of(*this),
                          [](MoxTCPClient& c) { return c.sendEmptyBodyPacketWithCommand(kCmdClanIDList); })
      .flattenMap([](const MoxReply<MoxProtobufObject>& answer) -> Out {
        // Read as an empty list, a missing body would drop every clan.
        auto reply = moxBodyAs<MoxDataClanIdListGetReply>(answer.packet);
        if (!reply) return Out::error(unreadableReply("clan id list"));
        return Out::just(reply->clanIds());
      });
}

// Splits the ids into requests no longer than the size limit and joins the answers into one list.
// The work sits inside defer, so nothing is built or sent before a subscription, and each
// subscription starts afresh.
rx::Signal<std::vector<KWClanManager::ClanPtr>> KWClanManager::requestFetchClanInfo(ClanIDs clanIDs) {
  using Out = rx::Signal<std::vector<ClanPtr>>;
  auto weak = platform::weakSelf(this);
  return Out::defer([weak, clanIDs]() -> Out {
    auto self = weak.lock();
    if (!self) return Out::error(platform::Error::cancelled());
    using Part = std::pair<size_t, std::vector<ClanPtr>>;
    std::vector<rx::Signal<Part>> chunks;
    size_t p = 0;
    while (p < clanIDs.size()) {
      const auto limit = static_cast<size_t>(self->requestListSizeLimit());
      // With 120 ids and a limit of 50 the chunks hold 50, 50 and 20. The end is clamped to the
      // list's size because p + limit may lie past it in the last pass.
      ClanIDs chunk(clanIDs.begin() + static_cast<std::ptrdiff_t>(p),
                    clanIDs.begin() + static_cast<std::ptrdiff_t>(std::min(clanIDs.size(), p + limit)));
      p += limit;
      auto request = std::make_shared<MoxDataClanInfoListGetRequest>();
      request->setClanIds(std::move(chunk));
      // Taken before the push, so it equals this chunk's position; the join sorts by it.
      const size_t index = chunks.size();
      chunks.push_back(MoxRequest::send(MoxRequest::of(*self),
                                        [request](MoxTCPClient& c) {
                                          return c.sendPacketWithCommand(kCmdClanInfoList, request);
                                        })
                           .flattenMap([](const MoxReply<MoxProtobufObject>& answer) -> Out {
                             auto reply = moxBodyAs<MoxDataClanInfoListGetReply>(answer.packet);
                             // A missing body is an error rather than an empty chunk, so lost
                             // details are not mistaken for clans that do not exist.
                             if (!reply) return Out::error(unreadableReply("clan info list"));
                             std::vector<ClanPtr> clans;
                             for (const auto& info : reply->clans()) {
                               // A clan without an id could not be stored in the map, so it is
                               // left out of the result.
                               if (!info || !info->clanId()) continue;
                               std::vector<KWClanMemberVM> members;
                               // Null members are dropped, while a member that lacks a uid or a
                               // role is kept with 0 in its place.
                               for (const auto& m : info->members())
                                 if (m) members.emplace_back(m->uid().value_or(0), m->role().value_or(0));
                               std::optional<platform::WallTime> created;
                               if (info->createTime())
                                 created = platform::WallTime(std::chrono::seconds(*info->createTime()));
                               clans.push_back(std::make_shared<KWClanVM>(*info->clanId(), info->clanName(),
                                                                          info->desc(), created, members));
                             }
                             return Out::just(std::move(clans));
                           })
                           .map([index](const std::vector<ClanPtr>& clans) {
                             return Part{index, clans};
                           }));
    }
    // No ids means completing without a value, so the handler in fetchClanInfo does not run and
    // nothing is saved.
    if (chunks.empty()) return Out::empty();
    // All in flight together; joined in chunk order whatever order they answer in.
    return rx::Signal<Part>::merge(std::move(chunks)).collect().map([](std::vector<Part> parts) {
      std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.first < b.first; });
      std::vector<ClanPtr> all;
      for (const auto& part : parts) all.insert(all.end(), part.second.begin(), part.second.end());
      return all;
    });
  });
}

// Puts a new view model in the map for each clan received and leaves the other clans alone. Code
// still holding an earlier ClanPtr keeps the old details and has to look the clan up again.
rx::Signal<rx::Unit> KWClanManager::fetchClanInfo(ClanIDs clanIDs) {
  auto weak = platform::weakSelf(this);
  return requestFetchClanInfo(std::move(clanIDs)).flattenMap([weak](const std::vector<ClanPtr>& clans) {
    auto self = weak.lock();
    if (!self) return rx::Signal<rx::Unit>::error(platform::Error::cancelled());
    // The set removes repeats across clans and between owner and members: owner 5 with members 5
    // and 8 gives just 5 and 8.
    std::set<uint64_t> users;
    for (const auto& clan : clans) {
      self->clanDict_[clan->clanID()] = clan;
      if (clan->owner()) users.insert(clan->owner()->memberID());
      for (auto id : clan->memberIDArr()) users.insert(id);
    }
    // Saved before the user records are written, so the clan details are on disk even if that
    // write fails.
    self->saveClanDict();
    if (users.empty()) return rx::Signal<rx::Unit>::just(rx::Unit());
    std::vector<uint64_t> ids(users.begin(), users.end());
    return kwStoreWrite(self->stream().moxStorage(), [ids](MoxCoreDataStack& s) {
      (void)MoxUser::getOrCreateUserArr(ids, *s.privateContext());
    });
  });
}

void KWClanManager::fetchClanList() {
  auto weak = platform::weakSelf(this);
  requestFetchClanList().subscribe(
      sessionLifetime(),
      [weak](const ClanIDs& ids) {
        auto self = weak.lock();
        if (!self) return;
        std::map<uint32_t, ClanPtr> dict;
        const uint64_t me = self->stream().currentUserID();
        for (auto id : ids) {
          auto old = self->clanDict_.find(id);
          // Only ids in the reply reach the new map. With clans 1 and 2 known and 2 and 3 in the
          // reply, 2 keeps its view model and details, 3 starts as a bare one until its details
          // arrive, and 1 is dropped.
          dict[id] = old != self->clanDict_.end() ? old->second : std::make_shared<KWClanVM>(id, me);
        }
        self->clanDict_ = std::move(dict);
        self->saveClanDict();
        self->didUpdateClanList_.sendNext(rx::Unit());
        // Details follow as a second step with their own update. If they fail, the list stored
        // above stands and no second update is sent.
        self->fetchClanInfo(ids).subscribe(
            self->sessionLifetime(),
            [weak](const rx::Unit&) {
              auto me = weak.lock();
              if (!me) return;
              me->saveClanDict();
              me->didUpdateClanList_.sendNext(rx::Unit());
            },
            [](const platform::Error&) {});
      },
      [](const platform::Error&) {});
}

}  // namespace tolvan
