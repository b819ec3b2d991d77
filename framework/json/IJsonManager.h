#pragma once
// The JSON service: the one way the game turns values into JSON text and back.
//   IJsonManager - Client (the back end in use, or none) and Serialize<T> / Deserialize<T>,
//                  forwarded to the client unchanged
//
// Without a client nothing is converted: each call logs an error line and gives "" or a
// default T.

#include <string>
#include <string_view>

#include "framework/json/JsonClient.h"

namespace Tovrin {

class IJsonManager {
public:
    virtual ~IJsonManager() = default;

    virtual JsonClient* Client() const = 0;

    template <typename T>
    std::string Serialize(const T& obj) const
    {
        if (const JsonClient* client = Client()) return client->Serialize(obj);
        ReportNoClient("serialize");
        return {};
    }

    template <typename T>
    T Deserialize(std::string_view json) const
    {
        if (const JsonClient* client = Client()) return client->template Deserialize<T>(json);
        ReportNoClient("deserialize");
        return T{};
    }

protected:
    // Logs that `operation` had no client to forward to.
    static void ReportNoClient(std::string_view operation);
};

} // namespace Tovrin
