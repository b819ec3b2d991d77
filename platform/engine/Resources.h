#pragma once
// Named assets of ours (built by code or read from data files), loaded by name and type.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class Resources {
public:
    template <typename T>
    void Add(std::string name, std::shared_ptr<T> asset)
    {
        _assets[std::move(name)] = Entry{std::type_index(typeid(T)), std::move(asset)};
    }
    // The asset of that name when it was added as a T; nullptr otherwise.
    template <typename T>
    std::shared_ptr<T> Load(std::string_view name) const
    {
        const auto found = _assets.find(std::string(name));
        if (found == _assets.end() || found->second.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(found->second.asset);
    }
    // Every asset added as a T, by name order.
    template <typename T>
    std::vector<std::shared_ptr<T>> LoadAll() const
    {
        std::vector<std::pair<std::string, std::shared_ptr<T>>> found;
        for (const auto& [name, entry] : _assets) {
            if (entry.type == std::type_index(typeid(T))) found.emplace_back(name, std::static_pointer_cast<T>(entry.asset));
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::shared_ptr<T>> assets;
        for (auto& [name, asset] : found) assets.push_back(std::move(asset));
        return assets;
    }
    bool Remove(std::string_view name) { return _assets.erase(std::string(name)) > 0; }
    // Keeps an asset made at run time alive as long as the resources, without a name.
    void KeepAlive(std::shared_ptr<void> asset) { _kept.push_back(std::move(asset)); }
    bool Has(std::string_view name) const { return _assets.count(std::string(name)) > 0; }

private:
    struct Entry {
        std::type_index type = std::type_index(typeid(void));
        std::shared_ptr<void> asset;
    };
    std::unordered_map<std::string, Entry> _assets;
    std::vector<std::shared_ptr<void>> _kept;
};

} // namespace platform
