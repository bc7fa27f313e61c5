#pragma once
// The base of the contact searches: it owns the search table's element
// datasource, takes the search text, computes the result sections lazily
// (once per text change or rebuild, never per reload), dims the table while
// there are no results, and hands the object of a tapped row to its
// delegate. Subclasses say what they search (fetchDatasourceContent) and how
// the matches become rows (filterElementsWithDatasourceContent), and follow
// the changes of what they show: a redraw (refreshTableView) keeps the rows,
// a rebuild (refreshTableViewAndDatasource) searches again. Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "store/KWChatObjectID.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWClanVM;
class KWClientStream;
class KWDiscussionVM;
class KWTagVM;
class KWUserVM;
class RZElement;
class RZElementsDatasource;
class RZSectionElement;

// The object behind a tapped search result.
using KWContactSearchObject =
    std::variant<std::shared_ptr<KWUserVM>, std::shared_ptr<KWDiscussionVM>, std::shared_ptr<KWClanVM>>;

class KWContactsSearchBaseDatasourceProtocol {
 public:
  virtual ~KWContactsSearchBaseDatasourceProtocol() = default;
  virtual void didTapRow(const KWContactSearchObject& object) = 0;
};

// What a search runs over: users, then tags.
struct KWContactsSearchContent {
  std::vector<std::shared_ptr<KWUserVM>> users;
  std::vector<std::shared_ptr<KWTagVM>> tags;
};

class KWContactsSearchBaseDatasource : public KWThemeable,
                                       public std::enable_shared_from_this<KWContactsSearchBaseDatasource> {
 public:
  using Sections = std::vector<std::shared_ptr<RZSectionElement>>;

  // Made on `table` with the screen's context, themed and registered with
  // the theme manager, then started (see start).
  template <class T, class... Args>
  static std::shared_ptr<T> create(const std::shared_ptr<platform::ui::TableView>& table,
                                   KWScreenContext context, Args&&... args) {
    auto d = std::make_shared<T>(std::move(context), std::forward<Args>(args)...);
    d->setUp(table);
    d->start();
    return d;
  }

  explicit KWContactsSearchBaseDatasource(KWScreenContext context);
  ~KWContactsSearchBaseDatasource() override;

  const std::string& searchStr() const { return searchStr_; }
  // Stores the text and searches again.
  void setSearchStr(std::string text);
  // The result sections: none for an empty text, else at most one.
  const Sections& datasource();
  bool hasResults();
  // Reloads the rows as they are (the objects they show changed).
  void refreshTableView();
  // Searches again, then reloads.
  void refreshTableViewAndDatasource();
  void updateTableBackgroundColor();
  void configureTheme() override;

  const std::shared_ptr<RZElementsDatasource>& elementDatasource() const { return elementDatasource_; }
  std::shared_ptr<platform::ui::TableView> tableView() const;
  void setDelegate(std::weak_ptr<KWContactsSearchBaseDatasourceProtocol> d) { delegate_ = std::move(d); }

  // Once, right after create, when the datasource has a weak self: it
  // subscribes here to what its rows show, each callback bound to
  // platform::weakSelf(this), so a late change after it is gone does nothing.
  // Overrides call their base's first.
  virtual void start() {}

  virtual KWContactsSearchContent fetchDatasourceContent() { return {}; }
  virtual Sections filterElementsWithDatasourceContent(const KWContactsSearchContent& content,
                                                       const std::string& text);

 protected:
  std::shared_ptr<KWClientStream> hub() const { return context_.lockHub(); }
  void forwardTap(const KWContactSearchObject& object);
  // The discussions shown (by id): a new discussion or the deletion of a
  // shown one searches again; an update or a membership change of a shown
  // one redraws. `shown` lives as long as the datasource.
  void followDiscussions(const std::unordered_map<uint64_t, std::shared_ptr<KWDiscussionVM>>& shown);
  // Redraws once for a batch of updated chats of which one is shown.
  void followChats(std::function<bool(const KWChatObjectID&)> shown);
  // Searches again at every change of the clan list.
  void followClanList();
  // One section of `rows`, or none for no rows.
  static Sections sectionOf(std::vector<std::shared_ptr<RZElement>> rows);
  // The rows' height where a row does not answer its own (44 unless set
  // before the table is given).
  std::optional<double> defaultRowHeight_;
  // Ends with the datasource, and with it its subscriptions.
  platform::Lifetime lifetime_;

 private:
  void setUp(const std::shared_ptr<platform::ui::TableView>& table);

  KWScreenContext context_;
  std::string searchStr_;
  std::optional<Sections> datasource_;
  std::shared_ptr<RZElementsDatasource> elementDatasource_;
  std::weak_ptr<KWContactsSearchBaseDatasourceProtocol> delegate_;
};

}  // namespace tolvan
