#pragma once
// Records the JSON tests convert: one of every supported kind of field.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class Diet { Seeds = 1, Fruit = 2, Fish = 7 };

struct Pen {
    std::string name;
    int animals = 0;

    template <typename V>
    void VisitFields(V& v)
    {
        v("name", name);
        v("animals", animals);
    }
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct ZooRecord {
    std::string title = "Zoo";
    bool open = true;
    int level = 1;
    std::int64_t visitors = 0;
    float rating = 0.5f;
    double cash = 0.0;
    Diet diet = Diet::Seeds;
    std::vector<int> counts;
    std::vector<std::string> tags;
    std::vector<Pen> pens;
    std::map<std::string, int> stock;
    Pen featured;

    template <typename V>
    void VisitFields(V& v)
    {
        v("title", title);
        v("open", open);
        v("level", level);
        v("visitors", visitors);
        v("rating", rating);
        v("cash", cash);
        v("diet", diet);
        v("counts", counts);
        v("tags", tags);
        v("pens", pens);
        v("stock", stock);
        v("featured", featured);
    }
    friend bool operator==(const ZooRecord&, const ZooRecord&) = default;
};

// A record with every field away from its default, and values that are easy to get wrong.
inline ZooRecord FilledZoo()
{
    ZooRecord zoo;
    zoo.title = "Sunny \"Hills\"\n\xc3\xa9";
    zoo.open = false;
    zoo.level = -3;
    zoo.visitors = 9007199254740993; // not exact as a double
    zoo.rating = 0.1f;
    zoo.cash = 1.0 / 3.0;
    zoo.diet = Diet::Fish;
    zoo.counts = {0, -1, 2147483647};
    zoo.tags = {"", "a,b", "[x]"};
    zoo.pens = {{"Aviary", 3}, {"Pond", 0}};
    zoo.stock = {{"fish", 4}, {"seeds", 12}};
    zoo.featured = {"Lions", 2};
    return zoo;
}
