#pragma once
// The value types a model key can be declared with.
namespace Common::Model {

enum class ValueType { TEXT = 0, INT = 1, FLOAT = 2, BOOL = 3 };

}  // namespace Common::Model
