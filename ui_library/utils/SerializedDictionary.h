#pragma once
// The framework's serialized dictionary, offered under the UI library's name.
//   Sendrik::Utils::SerializedDictionary<TKey, TValue> - the same class as
//                                                        Tovrin::SerializedDictionary

#include "framework/data/SerializedDictionary.h"

namespace Sendrik::Utils {

template <typename TKey, typename TValue>
using SerializedDictionary = Tovrin::SerializedDictionary<TKey, TValue>;

} // namespace Sendrik::Utils
