#pragma once
// A hash map that can be stored where only lists can.
//   SerializedDictionary<TKey, TValue> - an std::unordered_map (every map operation unchanged)
//                                        mirrored into two parallel lists around saving and
//                                        loading; concrete dictionaries derive from it and fix
//                                        TKey and TValue
//
// The storage calls the hooks, the program doesn't: OnBeforeSerialize before the lists are
// written, OnAfterDeserialize after they are read (JsonRecord.h does both for JSON). After
// loading, the map is the source of truth and the lists are a stale mirror until the next save.

#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tovrin {

template <typename TKey, typename TValue>
class SerializedDictionary : public std::unordered_map<TKey, TValue> {
public:
    // Stored with the object, hidden from the inspector; keyData[i] pairs with valueData[i].
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    // Refills both lists from the map, in enumeration order.
    void OnBeforeSerialize()
    {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // Rebuilds the map from the lists; the lists stay as loaded. The shorter list decides the
    // count, a repeated key takes its last value, and a key the map can't hold (a null pointer
    // key) is skipped. None of this is reported.
    void OnAfterDeserialize()
    {
        this->clear();
        for (size_t i = 0; i < keyData.size() && i < valueData.size(); ++i) {
            if (IsNoKey(keyData[i])) continue;
            this->insert_or_assign(keyData[i], valueData[i]);
        }
    }

    template <typename V>
    void VisitFields(V& v)
    {
        v("keyData", keyData);
        v("valueData", valueData);
    }

private:
    // Only pointer keys can be none; text keys can't (std::string has no null state).
    static bool IsNoKey(const TKey& key)
    {
        if constexpr (std::is_pointer_v<TKey>) return key == nullptr;
        else if constexpr (requires { typename TKey::element_type; key.get(); }) return key.get() == nullptr;
        else return false;
    }
};

} // namespace Tovrin
