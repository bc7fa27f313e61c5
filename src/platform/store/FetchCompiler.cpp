/*
 * Compiles a fetch request into one SELECT in which the predicate's constants are placeholders,
 * with the values to bind listed beside it. compileFetch walks the predicate and then the sort
 * keys through one Compiler and one Scope, and both add the joins their key paths need to that
 * Scope. The FROM text can be put together only after both walks, when the joins are complete.
 * Values are appended as their placeholders are written, so text and list must keep the same
 * order.
 */
#include "platform/store/FetchCompiler.h"

#include <map>

#include "platform/store/StoreError.h"
#include "platform/store/TextFolding.h"

namespace platform::store {

namespace {

using Storage = RelationshipDescription::Storage;

Error badRequest(const std::string& what) {
  return storeError(kPersistentStoreOperationError, "Invalid fetch request: " + what);
}

// The FROM part of one query level: its root table and the to-one joins that
// key paths need, shared by paths with the same prefix.
struct Scope {
  const EntityDescription* root = nullptr;
  std::string rootAlias;
  std::string joins;
  // Keyed by the whole dotted prefix, so a predicate and a sort key that both start with
  // lastReadMessage read from one joined row.
  std::map<std::string, std::pair<std::string, const EntityDescription*>> joined;  // prefix -> alias, entity
};

// One instance serves one fetch, subqueries included: the shared counter gives each nested level
// aliases that cannot hide those of the level around it.
class Compiler {
 public:
  explicit Compiler(const Model&) {}

  std::string newAlias() {
    std::string alias = "t";
    alias += std::to_string(aliasCounter_++);
    return alias;
  }

  // The SQL of a key path inside `scope`, or an error.
  Result<std::string> keyPath(Scope& scope, const std::string& path) {
    // Walks the path one part at a time, with alias and entity naming the table reached so far.
    // For latestVerifiedMessage.messageID the first part joins Message as, say, t1, and the last
    // part returns t1."messageID".
    std::string alias = scope.rootAlias;
    const EntityDescription* entity = scope.root;
    std::string prefix;
    size_t start = 0;
    for (;;) {
      size_t dot = path.find('.', start);
      std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      bool last = dot == std::string::npos;
      if (last) {
        if (part == "self") return alias + ".Z_PK";
        if (auto* a = entity->attributeNamed(part)) return alias + "." + sqlName(a->name);
        // A link at the end of a path is its foreign key column, so testing or comparing the link
        // itself needs no join.
        if (auto* r = entity->relationshipNamed(part); r && r->storage == Storage::ForeignKey) {
          return alias + "." + sqlName(r->name);
        }
        return badRequest("no attribute or to-one link " + path + " on " + scope.root->name());
      }
      auto* r = entity->relationshipNamed(part);
      if (!r || r->storage != Storage::ForeignKey)
        return badRequest(path + " does not go through to-one links");
      prefix += (prefix.empty() ? "" : ".") + part;
      auto it = scope.joined.find(prefix);
      if (it == scope.joined.end()) {
        std::string next = newAlias();
        // LEFT JOIN keeps rows whose link is empty, with NULL for the linked columns. An inner
        // join would drop such rows even when the path is used only to sort.
        scope.joins += " LEFT JOIN " + sqlName(r->destination->name()) + " " + next + " ON " + next +
                       ".Z_PK = " + alias + "." + sqlName(r->name);
        it = scope.joined.emplace(prefix, std::make_pair(next, r->destination)).first;
      }
      alias = it->second.first;
      entity = it->second.second;
      start = dot + 1;
    }
  }

  Result<std::string> expression(Scope& scope, const Expression::Node& e, std::vector<Value>& params) {
    using K = Expression::Kind;
    switch (e.kind) {
      case K::KeyPath:
        return keyPath(scope, e.keyPath);
      case K::Constant:
        params.push_back(e.constant);
        return std::string("?");
      case K::List:
        return badRequest("a list outside IN");
      case K::Add:
      case K::Subtract:
      case K::BitAnd: {
        auto l = expression(scope, *e.left, params);
        if (!l) return l;
        auto r = expression(scope, *e.right, params);
        if (!r) return r;
        const char* op = e.kind == K::Add ? " + " : e.kind == K::Subtract ? " - " : " & ";
        return "(" + *l + op + *r + ")";
      }
      case K::DecimalText: {
        auto l = expression(scope, *e.left, params);
        if (!l) return l;
        return "tolvan_utext(" + *l + ")";
      }
    }
    return badRequest("unknown expression");
  }

  Result<std::string> textOperand(Scope& scope, const Expression::Node& e, unsigned options,
                                  std::vector<Value>& params) {
    if (e.kind == Expression::Kind::Constant) {
      // The search text is folded here once, not per row.
      params.push_back(e.constant.isString() ? Value(foldText(e.constant.string(), options)) : e.constant);
      return std::string("?");
    }
    auto s = expression(scope, e, params);
    if (!s || options == kTextExact) return s;
    return "tolvan_fold(" + *s + ", " + std::to_string(options & kCaseDiacriticInsensitive) + ")";
  }

  Result<std::string> predicate(Scope& scope, const Predicate::Node& p, std::vector<Value>& params) {
    using K = Predicate::Kind;
    switch (p.kind) {
      case K::True:
        return std::string("1");
      case K::False:
        return std::string("0");
      case K::And:
      case K::Or: {
        // With no children, AND holds and OR does not, the neutral value of each; an empty pair of
        // parentheses would not be valid SQL.
        if (p.children.empty()) return std::string(p.kind == K::And ? "1" : "0");
        std::string out = "(";
        for (size_t i = 0; i < p.children.size(); ++i) {
          auto c = predicate(scope, *p.children[i], params);
          if (!c) return c;
          if (i) out += p.kind == K::And ? " AND " : " OR ";
          out += *c;
        }
        return out + ")";
      }
      case K::Not: {
        auto c = predicate(scope, *p.children.at(0), params);
        if (!c) return c;
        // A comparison with no value reads as false, so NOT of it is true.
        return "(NOT coalesce(" + *c + ", 0))";
      }
      case K::Any:
        return any(scope, p, params);
      case K::Compare:
        return compare(scope, p, params);
    }
    return badRequest("unknown predicate");
  }

  // Asks whether at least one linked row meets the condition, as an EXISTS tied to the outer row
  // by its key. However many linked rows match, the outer row comes back once, where a plain join
  // would repeat it.
  Result<std::string> any(Scope& scope, const Predicate::Node& p, std::vector<Value>& params) {
    auto* r = scope.root->relationshipNamed(p.toManyName);
    if (!r || !r->toMany) return badRequest(p.toManyName + " is not a to-many link of " + scope.root->name());
    // The inner level has its own joins and prefix map, since its paths start from another table
    // than those outside.
    Scope inner;
    inner.root = r->destination;
    inner.rootAlias = newAlias();
    std::vector<Value> innerParams;
    auto cond = predicate(inner, *p.children.at(0), innerParams);
    if (!cond) return cond;
    std::string from, link;
    if (r->storage == Storage::InverseForeignKey) {
      from = sqlName(r->destination->name()) + " " + inner.rootAlias;
      link = inner.rootAlias + "." + sqlName(r->inverse->name) + " = " + scope.rootAlias + ".Z_PK";
    } else {
      std::string j = newAlias();
      from = sqlName(r->joinTable) + " " + j + " JOIN " + sqlName(r->destination->name()) + " " +
             inner.rootAlias + " ON " + inner.rootAlias + ".Z_PK = " + j + "." + r->joinOtherColumn;
      link = j + "." + r->joinSelfColumn + " = " + scope.rootAlias + ".Z_PK";
    }
    params.insert(params.end(), innerParams.begin(), innerParams.end());
    return "EXISTS (SELECT 1 FROM " + from + inner.joins + " WHERE " + link + " AND " + *cond + ")";
  }

  Result<std::string> compare(Scope& scope, const Predicate::Node& p, std::vector<Value>& params) {
    using Op = Predicate::Op;
    using K = Expression::Kind;
    const auto& left = *p.left;
    const auto& right = *p.right;
    if (p.op == Op::Contains || p.op == Op::BeginsWith) {
      auto l = textOperand(scope, left, p.textOptions, params);
      if (!l) return l;
      auto r = textOperand(scope, right, p.textOptions, params);
      if (!r) return r;
      // instr counts from 1 and gives 0 when nothing is found, so any positive position is a match
      // for Contains and only 1 for BeginsWith. It compares plain text, so % and _ are ordinary
      // characters, unlike in LIKE.
      return "(instr(" + *l + ", " + *r + (p.op == Op::Contains ? ") > 0)" : ") = 1)");
    }
    auto l = expression(scope, left, params);
    if (!l) return l;
    if (p.op == Op::HasValue) return "(" + *l + " IS NOT NULL)";
    if (p.op == Op::In) {
      if (right.kind != K::List) return badRequest("IN needs a list");
      if (right.list.empty()) return std::string("0");
      // Lists are padded to a power of two with their last value, so that a
      // few statement texts serve every list length.
      size_t n = 1;
      while (n < right.list.size()) n *= 2;
      // Three values 1, 4, 99 make n = 4 and bind 1, 4, 99, 99; the repeat does not change what IN
      // matches.
      std::string out = "(" + *l + " IN (";
      for (size_t i = 0; i < n; ++i) {
        out += i ? ",?" : "?";
        params.push_back(right.list[std::min(i, right.list.size() - 1)]);
      }
      return out + "))";
    }
    // In SQL a comparison by = with NULL is itself NULL and selects no row, so a null constant
    // becomes a NULL test and binds no parameter.
    bool rightNull = right.kind == K::Constant && right.constant.isNull();
    if (rightNull && p.op == Op::Equal) return "(" + *l + " IS NULL)";
    if (rightNull && p.op == Op::NotEqual) return "(" + *l + " IS NOT NULL)";
    auto r = expression(scope, right, params);
    if (!r) return r;
    switch (p.op) {
      // "=" lets SQLite use an index; with a non-null constant it means what "IS" means.
      case Op::Equal:
        // Between two columns, IS makes two missing values equal, where = would give NULL.
        return "(" + *l + (right.kind == K::Constant ? " = " : " IS ") + *r + ")";
      // A missing value differs from every value.
      case Op::NotEqual:
        return "(" + *l + " IS NOT " + *r + ")";
      case Op::Less:
        return "(" + *l + " < " + *r + ")";
      case Op::LessOrEqual:
        return "(" + *l + " <= " + *r + ")";
      case Op::Greater:
        return "(" + *l + " > " + *r + ")";
      case Op::GreaterOrEqual:
        return "(" + *l + " >= " + *r + ")";
      default:
        return badRequest("unknown comparison");
    }
  }

 private:
  int aliasCounter_ = 1;
};

}  // namespace

std::string sqlName(const std::string& identifier) {
  return "\"" + identifier + "\"";
}

// The key is result column 0, so slot i is column i + 1; code that reads rows back depends on this
// order.
std::string joinedSelectColumns(const EntityDescription& entity, const std::string& alias) {
  std::string out = alias + ".Z_PK";
  for (size_t i = 0; i < entity.slotCount(); ++i) out += ", " + alias + "." + sqlName(entity.slotName(i));
  return out;
}

// Joined once per entity for the alias every fetch uses: joining them here
// made a few strings per column for every fetch and fault (a chat manager's
// fetch of one message row spent more in it than in SQLite).
std::string selectColumns(const EntityDescription& entity, const std::string& alias) {
  // The kept text is written for the alias t0, so it serves that alias alone; when the entity has
  // none, the columns are joined here.
  if (alias == "t0" && !entity.rowColumns().empty()) return entity.rowColumns();
  return joinedSelectColumns(entity, alias);
}

Result<CompiledFetch> compileFetch(const Model& model, const FetchRequest& request,
                                   CompiledFetch::Mode mode) {
  const EntityDescription* entity = model.entityNamed(request.entityName);
  if (!entity) return badRequest("unknown entity " + request.entityName);
  Compiler compiler(model);
  Scope scope;
  scope.root = entity;
  scope.rootAlias = "t0";
  CompiledFetch out;
  std::vector<Value> whereParams;
  auto where = compiler.predicate(scope, request.predicate.node(), whereParams);
  if (!where) return where.error();
  std::string order;
  std::vector<Value> orderParams;
  // The tie-break on the key follows the direction of the last sort key, so with latestMessageTime
  // descending two chats of equal time come back with the higher key first. Without sort keys it
  // is ascending.
  bool lastAscending = true;
  for (const auto& s : request.sortDescriptors) {
    auto k = compiler.keyPath(scope, s.keyPath);
    if (!k) return k.error();
    order += (order.empty() ? " ORDER BY " : ", ") + *k + (s.ascending ? " ASC" : " DESC");
    lastAscending = s.ascending;
  }
  // The key breaks ties, so equal sort keys come back in one fixed order.
  order += std::string(order.empty() ? " ORDER BY " : ", ") + "t0.Z_PK" + (lastAscending ? " ASC" : " DESC");

  std::string from = " FROM " + sqlName(entity->name()) + " t0" + scope.joins;
  std::string whereText = *where == "1" ? "" : " WHERE " + *where;
  bool limited = request.fetchLimit > 0 || request.fetchOffset > 0;
  std::string limit = limited ? " LIMIT ? OFFSET ?" : "";

  out.parameters = std::move(whereParams);
  switch (mode) {
    case CompiledFetch::Mode::Objects:
      out.sql = "SELECT " + selectColumns(*entity, "t0") + from + whereText + order + limit;
      break;
    case CompiledFetch::Mode::IDs:
      out.sql = "SELECT t0.Z_PK" + from + whereText + order + limit;
      break;
    case CompiledFetch::Mode::Count:
      // LIMIT on a bare COUNT(*) would act on the single result row, so the limited rows are
      // picked in a subquery and counted outside. An unlimited count needs no order, and the
      // to-one joins still in FROM match at most one row each, so they do not change it.
      if (limited) {
        out.sql = "SELECT COUNT(*) FROM (SELECT t0.Z_PK" + from + whereText + order + limit + ")";
      } else {
        out.sql = "SELECT COUNT(*)" + from + whereText;
      }
      break;
  }
  if (limited) {
    // SQLite accepts OFFSET only after LIMIT, and a negative limit means none, so an offset of 3
    // alone binds -1 and 3. These two go last, as their placeholders do.
    out.parameters.push_back(Value(request.fetchLimit > 0 ? int64_t(request.fetchLimit) : int64_t(-1)));
    out.parameters.push_back(Value(int64_t(request.fetchOffset)));
  }
  return out;
}

}  // namespace platform::store
