#pragma once
// The session's manager of the user's clans: the clan ids (502), then the
// clans' details (503, in chunks of the list limit, all in flight), kept as
// one view model per clan id, archived in the user's folder so that the
// clans are known at once on the next launch, with a user record for every
// member. `didUpdateClanList` tells every change a refresh makes. Main loop
// only; requests are cold.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "ports/KWClanList.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace tolvan {

class KWClanVM;

class KWClanManager : public KWManager, public KWClanList {
 public:
  using ClanPtr = std::shared_ptr<KWClanVM>;
  using ClanIDs = std::vector<uint32_t>;

  explicit KWClanManager(KWClientStream& stream);
  ~KWClanManager() override;

  void streamDidLoadAllManagers() override;
  // "com.quorvalen.tolvan.clanlist.v1", ".dev" added on the test servers.
  static std::string clanListStoragePath();

  ClanPtr clanForClanID(uint64_t clanID) const override;
  std::vector<ClanPtr> clanArr() const override;
  // Matching clans by display name, descending.
  std::vector<ClanPtr> clanVMArrWithSearchString(const std::string& text) const override;
  const std::map<uint32_t, ClanPtr>& clanDict() const { return clanDict_; }
  void setClanDict(std::map<uint32_t, ClanPtr> dict) { clanDict_ = std::move(dict); }
  void saveClanDict();

  // The ids, then the details; its outcome shows only on didUpdateClanList.
  void fetchClanList();
  // Stores the clans' details and makes their members' user records.
  rx::Signal<rx::Unit> fetchClanInfo(ClanIDs clanIDs);
  // A reply without a clan id list fails (the list stays as it was).
  rx::Signal<ClanIDs> requestFetchClanList();
  rx::Signal<std::vector<ClanPtr>> requestFetchClanInfo(ClanIDs clanIDs);

  rx::Signal<rx::Unit> didUpdateClanList() const override { return didUpdateClanList_.signal(); }

 private:
  int64_t requestListSizeLimit() const;
  std::map<uint32_t, ClanPtr> clanDict_;
  rx::Subject<rx::Unit> didUpdateClanList_;
};

}  // namespace tolvan
