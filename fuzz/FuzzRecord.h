#pragma once
// A record that holds every kind of field JsonRecord.h reads, for the JSON and prefs targets:
// each kind's range checks and conversions are reached from one text.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "json/JsonValue.h"

namespace fuzz {

enum class Habitat { Savanna, Jungle, Arctic };

struct Pen {
    std::string name;
    int8_t level = 1;
    uint16_t visitors = 0;
    float cleanliness = 1.0f;
    template <typename V>
    void VisitFields(V& v)
    {
        v("name", name);
        v("level", level);
        v("visitors", visitors);
        v("cleanliness", cleanliness);
    }
};

struct Zoo {
    bool open = false;
    int money = 0;
    int64_t visitorsEver = 0;
    uint32_t stars = 0;
    double rating = 0.0;
    Habitat habitat = Habitat::Savanna;
    std::string title;
    std::vector<Pen> pens;
    std::vector<std::vector<float>> heights;
    std::map<std::string, int> prices;
    platform::JsonValue extra;
    template <typename V>
    void VisitFields(V& v)
    {
        v("open", open);
        v("money", money);
        v("visitorsEver", visitorsEver);
        v("stars", stars);
        v("rating", rating);
        v("habitat", habitat);
        v("title", title);
        v("pens", pens);
        v("heights", heights);
        v("prices", prices);
        v("extra", extra);
    }
};

} // namespace fuzz
