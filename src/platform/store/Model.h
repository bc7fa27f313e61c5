#pragma once
// The entity model, declared in code: entities with typed attributes and
// to-one / to-many links. A finished model is immutable and shared by every
// store and context that uses it.
//
//   Model m;
//   m.entity("Chat").attribute("chatID", AttributeType::Int64, {.defaultValue = 0, .indexed = true})
//                   .toOne("latestMessage", "Message");
//   auto model = Model::finish(std::move(m));

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Result.h"
#include "platform/store/Value.h"

namespace platform::store {

enum class AttributeType { Int16, Int32, Int64, Bool, Double, String, Bytes, Date };

// What deleting an object does to the objects its link reaches.
enum class DeleteRule { Nullify, Cascade };

struct AttributeOptions {
  // The value of a new object; numbers usually start at 0.
  Value defaultValue{};
  bool indexed = false;
};

class EntityDescription;

struct AttributeDescription {
  std::string name;
  AttributeType type = AttributeType::Int64;
  Value defaultValue;
  bool indexed = false;
  size_t slot = 0;  // position in the object's values and the table's columns
};

struct RelationshipDescription {
  // Where the link is kept: a column of this entity's table (to-one), the
  // inverse's column in the destination's table (to-many whose inverse is
  // to-one), or a table of pairs (other to-many links).
  enum class Storage { ForeignKey, InverseForeignKey, JoinTable };

  std::string name;
  std::string destinationName;
  std::string inverseName;
  bool toMany = false;
  DeleteRule deleteRule = DeleteRule::Nullify;

  // Filled in by Model::finish.
  const EntityDescription* entity = nullptr;
  const EntityDescription* destination = nullptr;
  const RelationshipDescription* inverse = nullptr;
  Storage storage = Storage::ForeignKey;
  size_t slot = SIZE_MAX;  // ForeignKey: position among the object's values
  std::string joinTable;   // JoinTable: its name
  std::string joinSelfColumn, joinOtherColumn;
};

class EntityDescription {
 public:
  explicit EntityDescription(std::string name) : name_(std::move(name)) {}

  EntityDescription& attribute(std::string name, AttributeType type, AttributeOptions options = {});
  EntityDescription& toOne(std::string name, std::string destination, std::string inverse = {},
                           DeleteRule rule = DeleteRule::Nullify);
  EntityDescription& toMany(std::string name, std::string destination, std::string inverse = {},
                            DeleteRule rule = DeleteRule::Nullify);
  // A compound index over attributes (in this order).
  EntityDescription& index(std::vector<std::string> attributes);

  const std::string& name() const { return name_; }
  size_t index() const { return index_; }
  const std::vector<AttributeDescription>& attributes() const { return attributes_; }
  const std::vector<std::unique_ptr<RelationshipDescription>>& relationships() const {
    return relationships_;
  }
  const std::vector<std::vector<std::string>>& compoundIndexes() const { return compoundIndexes_; }

  // Values of an object: one per attribute, then one per to-one link (the
  // destination's primary key).
  size_t slotCount() const { return slotCount_; }
  const AttributeDescription* attributeNamed(std::string_view name) const;
  const RelationshipDescription* relationshipNamed(std::string_view name) const;
  // The to-one links of every entity that point at this one.
  const std::vector<const RelationshipDescription*>& incomingToOne() const { return incomingToOne_; }
  // Join-table links of other entities (or this one) that reach this entity.
  const std::vector<const RelationshipDescription*>& incomingJoins() const { return incomingJoins_; }
  // Column name of a slot (attribute or to-one link name).
  const std::string& slotName(size_t slot) const { return slotNames_[slot]; }
  // Hex SHA-256 of what decides the table's shape.
  const std::string& versionHash() const { return versionHash_; }
  // "t0.Z_PK, t0."a", ..." (selectColumns under the alias "t0"): every fetch
  // and fault of the entity names them, so they are joined once, by
  // Model::finish.
  const std::string& rowColumns() const { return rowColumns_; }

 private:
  friend class Model;
  std::string name_;
  size_t index_ = 0;
  std::vector<AttributeDescription> attributes_;
  std::vector<std::unique_ptr<RelationshipDescription>> relationships_;
  std::vector<std::vector<std::string>> compoundIndexes_;
  size_t slotCount_ = 0;
  std::vector<std::string> slotNames_;
  std::vector<const RelationshipDescription*> incomingToOne_;
  std::vector<const RelationshipDescription*> incomingJoins_;
  std::string versionHash_;
  std::string rowColumns_;
};

class Model {
 public:
  Model() = default;
  Model(Model&&) = default;
  Model& operator=(Model&&) = default;

  // Adds an entity (names: letters, digits and '_', not starting with "Z_").
  EntityDescription& entity(std::string name);

  // Resolves the links and checks the declaration: unknown destinations,
  // inverses that do not point back, repeated or invalid names.
  static Result<std::shared_ptr<const Model>> finish(Model model);

  const std::vector<std::unique_ptr<EntityDescription>>& entities() const { return entities_; }
  const EntityDescription* entityNamed(std::string_view name) const;
  // Entity name to version hash.
  std::map<std::string, std::string> versionHashes() const;

 private:
  std::vector<std::unique_ptr<EntityDescription>> entities_;
};

}  // namespace platform::store
