/*
 * Collects entity declarations and turns them into a finished model that can be shared. The
 * declaring calls only store what they are given; names, links and indexes are checked in finish,
 * which returns an error at the first problem. It works in passes because each needs the one
 * before: attribute slots, then destinations and inverses, then storage and to-one slots, then the
 * lists of incoming links, and last the version hashes. Entities and links are held by pointer, so
 * the addresses they keep of each other survive growing vectors and the final move.
 */
#include "platform/store/Model.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <openssl/sha.h>

#include "platform/store/FetchCompiler.h"
#include "platform/store/StoreError.h"

namespace platform::store {

namespace {

bool validName(std::string_view name) {
  // The "Z_" prefix is kept for names made by the store, such as the join tables and their Z_A and
  // Z_B columns. "Zebra" passes, "Z_a" does not.
  if (name.empty() || name.size() > 64 || name.rfind("Z_", 0) == 0) return false;
  if (!(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// These words go into the version hash, so changing one changes the hash of every entity that has
// an attribute of that type.
const char* typeName(AttributeType t) {
  switch (t) {
    case AttributeType::Int16:
      return "int16";
    case AttributeType::Int32:
      return "int32";
    case AttributeType::Int64:
      return "int64";
    case AttributeType::Bool:
      return "bool";
    case AttributeType::Double:
      return "double";
    case AttributeType::String:
      return "string";
    case AttributeType::Bytes:
      return "bytes";
    case AttributeType::Date:
      return "date";
  }
  return "?";
}

std::string sha256Hex(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char b : digest) {
    // High half first, two lowercase digits per byte: 0xAF gives "af", and the 32 bytes give 64
    // characters.
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

Error modelError(const std::string& what) {
  return storeError(kPersistentStoreOperationError, "Invalid model: " + what);
}

}  // namespace

EntityDescription& EntityDescription::attribute(std::string name, AttributeType type,
                                                AttributeOptions options) {
  AttributeDescription a;
  a.name = std::move(name);
  a.type = type;
  a.defaultValue = std::move(options.defaultValue);
  a.indexed = options.indexed;
  // The slot stays 0 until finish assigns it. Growing this vector moves the descriptions, so
  // pointers from attributeNamed hold only once no more attributes are added.
  attributes_.push_back(std::move(a));
  return *this;
}

EntityDescription& EntityDescription::toOne(std::string name, std::string destination, std::string inverse,
                                            DeleteRule rule) {
  auto r = std::make_unique<RelationshipDescription>();
  r->name = std::move(name);
  r->destinationName = std::move(destination);
  r->inverseName = std::move(inverse);
  r->deleteRule = rule;
  relationships_.push_back(std::move(r));
  return *this;
}

EntityDescription& EntityDescription::toMany(std::string name, std::string destination, std::string inverse,
                                             DeleteRule rule) {
  toOne(std::move(name), std::move(destination), std::move(inverse), rule);
  // back() is the link toOne has just appended; only this flag tells the two kinds apart until
  // finish picks the storage.
  relationships_.back()->toMany = true;
  return *this;
}

EntityDescription& EntityDescription::index(std::vector<std::string> attributes) {
  // The names are not looked up here, so an index may be declared before its attributes.
  compoundIndexes_.push_back(std::move(attributes));
  return *this;
}

const AttributeDescription* EntityDescription::attributeNamed(std::string_view name) const {
  for (const auto& a : attributes_) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

const RelationshipDescription* EntityDescription::relationshipNamed(std::string_view name) const {
  for (const auto& r : relationships_) {
    if (r->name == name) return r.get();
  }
  return nullptr;
}

EntityDescription& Model::entity(std::string name) {
  // Held by pointer so that the returned reference stays valid while further entities are added.
  entities_.push_back(std::make_unique<EntityDescription>(std::move(name)));
  return *entities_.back();
}

const EntityDescription* Model::entityNamed(std::string_view name) const {
  for (const auto& e : entities_) {
    if (e->name() == name) return e.get();
  }
  return nullptr;
}

std::map<std::string, std::string> Model::versionHashes() const {
  std::map<std::string, std::string> out;
  // Meaningful only on a finished model: the hashes are empty before that.
  for (const auto& e : entities_) out[e->name()] = e->versionHash();
  return out;
}

// Takes the model by value, so a failed declaration is dropped with everything half filled in.
Result<std::shared_ptr<const Model>> Model::finish(Model model) {
  std::set<std::string> entityNames;
  for (size_t i = 0; i < model.entities_.size(); ++i) {
    auto& e = *model.entities_[i];
    e.index_ = i;
    if (!validName(e.name_) || !entityNames.insert(e.name_).second) return modelError("entity " + e.name_);
    // One set for attributes and links: a name may be used once per entity, whichever kind it is,
    // because both can become columns of the same table.
    std::set<std::string> names;
    e.slotNames_.clear();
    for (auto& a : e.attributes_) {
      if (!validName(a.name) || !names.insert(a.name).second) return modelError(e.name_ + "." + a.name);
      // The count before the append is the position: the first attribute gets slot 0, the second
      // slot 1.
      a.slot = e.slotNames_.size();
      e.slotNames_.push_back(a.name);
    }
    for (auto& r : e.relationships_) {
      if (!validName(r->name) || !names.insert(r->name).second) return modelError(e.name_ + "." + r->name);
      r->entity = &e;
    }
    for (const auto& idx : e.compoundIndexes_) {
      if (idx.empty()) return modelError(e.name_ + " empty index");
      for (const auto& col : idx) {
        // Only attributes are accepted; the name of a to-one link is an error even though it has a
        // column.
        if (!e.attributeNamed(col)) return modelError(e.name_ + " index on " + col);
      }
    }
  }
  // Links: destinations, inverses and storage.
  for (auto& ep : model.entities_) {
    auto& e = *ep;
    for (auto& r : e.relationships_) {
      // Done in a second pass because a link may name an entity declared later. The cast is sound
      // since the entities belong to the local, non-const model.
      auto* dest = const_cast<EntityDescription*>(model.entityNamed(r->destinationName));
      if (!dest) return modelError(e.name_ + "." + r->name + " destination " + r->destinationName);
      r->destination = dest;
      if (!r->inverseName.empty()) {
        auto* inv = dest->relationshipNamed(r->inverseName);
        // Both sides must name each other. If Chat.messages gives "chat" as its inverse,
        // Message.chat must lead to Chat and give "messages" as its own.
        if (!inv || inv->destinationName != e.name_ || inv->inverseName != r->name) {
          return modelError(e.name_ + "." + r->name + " inverse " + r->inverseName);
        }
        r->inverse = inv;
      }
    }
  }
  for (auto& ep : model.entities_) {
    auto& e = *ep;
    for (auto& r : e.relationships_) {
      // Needs every inverse resolved, since a to-many link's storage depends on the kind of its
      // inverse.
      if (!r->toMany) {
        r->storage = RelationshipDescription::Storage::ForeignKey;
        // Continues after the attributes: with 3 of them, the first to-one link gets slot 3.
        // ManagedObject relies on this order when it fills in defaults.
        r->slot = e.slotNames_.size();
        e.slotNames_.push_back(r->name);
      } else if (r->inverse && !r->inverse->toMany) {
        r->storage = RelationshipDescription::Storage::InverseForeignKey;
      } else {
        r->storage = RelationshipDescription::Storage::JoinTable;
        // Both sides of a pair share one table, named after the side whose
        // "Entity.link" sorts first.
        std::string self = e.name_ + "_" + r->name;
        std::string other = r->inverse ? r->destinationName + "_" + r->inverseName : self;
        // For Note.tags and Tag.notes, "Note_tags" sorts before "Tag_notes", so both sides arrive
        // at the table "Z_Note_tags"; Note.tags has Z_A as its own column and Tag.notes has Z_B.
        // Without an inverse the two strings are equal and the link takes Z_A.
        bool first = self <= other;
        r->joinTable = "Z_" + (first ? self : other);
        r->joinSelfColumn = first ? "Z_A" : "Z_B";
        r->joinOtherColumn = first ? "Z_B" : "Z_A";
      }
    }
    // Set only now, when the to-one links have their slots as well.
    e.slotCount_ = e.slotNames_.size();
    e.rowColumns_ = joinedSelectColumns(e, "t0");
  }
  for (auto& ep : model.entities_) {
    for (auto& r : ep->relationships_) {
      auto* dest = const_cast<EntityDescription*>(r->destination);
      // Each link is listed at its destination: Message.chat appears under Chat. Of a many-to-many
      // pair, both links are listed, each at the other's entity. A to-many link kept in its
      // inverse's column is left out, as that inverse is listed itself.
      if (r->storage == RelationshipDescription::Storage::ForeignKey) dest->incomingToOne_.push_back(r.get());
      if (r->storage == RelationshipDescription::Storage::JoinTable) dest->incomingJoins_.push_back(r.get());
    }
  }
  // Version hashes: the shape of the table, not defaults or indexes.
  for (auto& ep : model.entities_) {
    auto& e = *ep;
    std::vector<std::string> parts;
    for (const auto& a : e.attributes_) parts.push_back("a:" + a.name + ":" + typeName(a.type));
    for (const auto& r : e.relationships_) {
      // The inverse's name is included because having a to-one inverse decides whether a to-many
      // link needs a join table.
      parts.push_back("r:" + r->name + ":" + r->destinationName + ":" + (r->toMany ? "many" : "one") + ":" +
                      r->inverseName);
    }
    // Sorting makes the hash independent of the order of declaration. A Chat with an int64 chatID
    // and a to-one latestMessage without inverse gives
    // "entity:Chat|a:chatID:int64|r:latestMessage:Message:one:". Delete rules are not part of it.
    std::sort(parts.begin(), parts.end());
    std::string canonical = "entity:" + e.name_;
    for (const auto& p : parts) canonical += "|" + p;
    e.versionHash_ = sha256Hex(canonical);
  }
  // Moving the model moves only the vector of pointers, so the entity addresses stored in links
  // stay right. From here on it is reachable only as const.
  return std::shared_ptr<const Model>(std::make_shared<Model>(std::move(model)));
}

}  // namespace platform::store
