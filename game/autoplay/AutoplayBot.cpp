/*
 * Plays the game unattended: it reads the world by component and member names, picks a chore, and
 * acts through the same stick and pointer input a player uses. BeforeFrame runs the cycle. Observe
 * must come first, because choosing and steering rely on the time, position and money it stores. A
 * chore lasts until a later decision replaces it, and one that gets nowhere is shelved for a while
 * so that the choosers pass over it. Names are plain strings, so a renamed member does not break
 * the build but reads as zero, false or empty.
 */
#include "game/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <limits>

#include "core/Inspector.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/player/StickSteering.h"
#include "input/Input.h"
#include "nav/NavSystem.h"
#include "ui/RectTransform.h"

namespace Game {

namespace {

constexpr float kArrived = 0.2f;        // metres from the aim that count as standing on it
// Looser than kArrived, since a corner merely has to be rounded while a chore needs the keeper on
// its spot.
constexpr float kCornerReached = 0.3f;  // metres from a corner of the plan that count as past it
constexpr float kPathSearch = 3.0f;     // metres around either end to find the mesh
constexpr float kNearer = 0.5f;         // metres that count as getting nearer
constexpr double kTapPause = 0.5;       // game seconds between two taps on the upgrade page
constexpr float kArrowReach = 2.5f;     // metres from the arrow a spot may lie and be the arrow's
constexpr const char* kUpgradePage = "GameplayUI/AviaryUpgradePage";
constexpr int kUpgradeCards = 3;

// --- Reading through the inspector ---------------------------------------------------------

std::optional<platform::JsonValue> Read(const platform::World& world, const platform::SceneObject& object,
                                        std::string_view component, std::string_view member)
{
    // A missing component or member is an ordinary answer here, because callers probe objects that
    // may not have it. Exceptions of other types still pass through.
    try {
        return platform::ReadMember(world.ComponentTypes(), object, component, member).value;
    } catch (const platform::InspectError&) {
        return std::nullopt;
    }
}

// Fractions are cut towards zero, so 2.9 reads as 2, and a bool reads as 1 or 0. `otherwise`
// covers both an unreadable member and a value of another kind, such as a text.
int ReadInt(const platform::World& world, const platform::SceneObject& object, std::string_view component,
            std::string_view member, int otherwise = 0)
{
    const std::optional<platform::JsonValue> value = Read(world, object, component, member);
    if (!value) return otherwise;
    if (value->Is(platform::JsonKind::Integer)) return static_cast<int>(value->AsInteger());
    if (value->Is(platform::JsonKind::Number)) return static_cast<int>(value->AsNumber());
    if (value->Is(platform::JsonKind::Bool)) return value->AsBool() ? 1 : 0;
    return otherwise;
}

double ReadNumber(const platform::World& world, const platform::SceneObject& object, std::string_view component,
                  std::string_view member)
{
    const std::optional<platform::JsonValue> value = Read(world, object, component, member);
    if (!value) return 0.0;
    if (value->Is(platform::JsonKind::Integer)) return static_cast<double>(value->AsInteger());
    return value->Is(platform::JsonKind::Number) ? value->AsNumber() : 0.0;
}

// Anything but a JSON true is false, even the number 1. An unreadable member therefore counts as
// "no": a zone as unpaid, an object as inactive.
bool ReadBool(const platform::World& world, const platform::SceneObject& object, std::string_view component,
              std::string_view member)
{
    const std::optional<platform::JsonValue> value = Read(world, object, component, member);
    return value && value->Is(platform::JsonKind::Bool) && value->AsBool();
}

// An enumeration's name, a text's words, a reference's path; empty when unreadable or none.
std::string ReadText(const platform::World& world, const platform::SceneObject& object, std::string_view component,
                     std::string_view member)
{
    const std::optional<platform::JsonValue> value = Read(world, object, component, member);
    if (!value || value->IsNull()) return {};
    if (value->Is(platform::JsonKind::String)) return value->AsString();
    return platform::FormatFieldValue(*value);
}

glm::vec3 PositionOf(const platform::World& world, const platform::SceneObject& object)
{
    const std::optional<platform::JsonValue> value = Read(world, object, "Transform", "Position");
    // An unreadable position becomes the world's origin, which callers can't tell from an object
    // that really stands there.
    if (!value || !value->Is(platform::JsonKind::Array) || value->AsArray().size() != 3) return glm::vec3(0.0f);
    const platform::JsonArray& xyz = value->AsArray();
    const auto at = [&](size_t i) {
        // A coordinate may be held as an integer or as a number, and the two have separate
        // accessors.
        return static_cast<float>(xyz[i].Is(platform::JsonKind::Integer) ? static_cast<double>(xyz[i].AsInteger()) : xyz[i].AsNumber());
    };
    return {at(0), at(1), at(2)};
}

bool Active(const platform::World& world, const platform::SceneObject& object)
{
    return ReadBool(world, object, "Transform", "ActiveInHierarchy");
}

// The objects carrying a component of the named type, in hierarchy order, each once.
std::vector<const platform::SceneObject*> Carrying(const platform::World& world, std::string_view typeName,
                                                   bool includeInactive)
{
    std::vector<const platform::SceneObject*> found;
    // An unknown type name gives an empty list, the same as a type that nothing carries.
    const platform::ComponentType* type = world.ComponentTypes().Find(typeName);
    if (!type) return found;
    for (const platform::SceneObject* root : world.Roots()) {
        // The type is known just by name at run time, so every component is fetched and then
        // filtered. Each call walks the whole hierarchy.
        for (const platform::Component* component : root->GetComponentsInChildren<platform::Component>(includeInactive)) {
            if (!type->IsInstance(*component)) continue;
            const platform::SceneObject* owner = &component->Owner();
            // Comparing with the last entry is enough to drop duplicates, as long as the
            // components of one object come one after another.
            if (found.empty() || found.back() != owner) found.push_back(owner);
        }
    }
    return found;
}

// Height is ignored, so a marker floating above the ground is no farther away: (0, 5, 0) and (3,
// 0, 4) are 5 apart.
float FlatDistance(glm::vec3 a, glm::vec3 b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Where to stand for an object: its "Volume" child, else its zone's trigger, else its
// "Zone/Volume", else the object itself.
glm::vec3 StandingSpot(const platform::World& world, const platform::SceneObject& object)
{
    const std::string path = object.Path();
    if (const platform::SceneObject* volume = world.Find(path + "/Volume")) return PositionOf(world, *volume);
    // The inspector gives a reference as a path, which has to be looked up again. A path that
    // finds nothing falls through to the next choice.
    const std::string trigger = ReadText(world, object, "InteractableZone", "TriggerZone");
    if (!trigger.empty()) {
        if (const platform::SceneObject* zone = world.Find(trigger)) return PositionOf(world, *zone);
    }
    if (const platform::SceneObject* volume = world.Find(path + "/Zone/Volume")) return PositionOf(world, *volume);
    return PositionOf(world, object);
}

// A card's "+N" stars; 0 when it shows none.
int CardStars(const platform::World& world, const platform::SceneObject& card)
{
    const platform::SceneObject* count = world.Find(card.Path() + "/Stars/Count");
    if (!count) return 0;
    const std::string text = ReadText(world, *count, "Text", "text");
    // The digits are joined from left to right and everything else is skipped: "+12" goes 0, 1,
    // 12. A text with several numbers would run them together.
    int stars = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') stars = stars * 10 + (c - '0');
    }
    return stars;
}

} // namespace

AutoplayBot::AutoplayBot(platform::Engine& engine, AutoplaySettings settings) : _engine(engine), _settings(settings) {}

// --- The frame ---------------------------------------------------------------------------------

void AutoplayBot::Observe()
{
    // The order matters. ReadState sets the time and totals that the watchers use, and
    // WatchPurchases has to add a purchase before WatchProgress compares the count, so that buying
    // counts as progress in the same frame.
    ReadState();
    WatchPurchases();
    WatchProgress();
}

void AutoplayBot::BeforeFrame()
{
    Observe();
    // Decisions are spaced by decideSeconds, while steering and tapping run each frame. Code that
    // drops a chore sets _nextDecision to _now, so a new choice isn't held back by that spacing.
    if (_now >= _nextDecision) {
        _nextDecision = _now + _settings.decideSeconds;
        const Task next = Choose();
        if (!(next == _task)) {
            _task = next;
            // A new task starts afresh: no old corners, a plan due at once, and a best distance so
            // large that the first measurement counts as nearer. Without this it would inherit the
            // previous walk's timer and could be given up too early.
            _corners.clear();
            _nextPlan = _now;
            _bestDistance = std::numeric_limits<float>::max();
            _nearerSince = _now;
            _cardTapped = false;
        }
        // The aim is refreshed even when the task stays the same, so a target that moves is
        // followed without restarting the timers.
        _task.aim = next.aim;
    }
    if (_task.chore == Chore::UpgradePage) {
        // Clears the stick, since the last walk may have left it pushed and Steer isn't called
        // while the page is open.
        _engine.GetInput().SetAxes(0.0f, 0.0f);
        TapUpgradePage();
        return;
    }
    Steer();
}

void AutoplayBot::ReadState()
{
    const platform::World& world = _engine.GetWorld();
    _now = _engine.GetTime().GameTime();
    // The path is kept between frames rather than a pointer, which would dangle once the object is
    // destroyed. The full search is repeated when the path no longer finds anything.
    if (_playerPath.empty() || !world.Find(_playerPath)) {
        const std::vector<const platform::SceneObject*> players = Carrying(world, "Player", false);
        _playerPath = players.empty() ? std::string() : players.front()->Path();
    }
    // Without a player the last known position stays in use.
    if (const platform::SceneObject* player = world.Find(_playerPath)) _keeper = PositionOf(world, *player);
    const std::vector<const platform::SceneObject*> wallets = Carrying(world, "MoneyManager", true);
    _money = wallets.empty() ? 0 : ReadInt(world, *wallets.front(), "MoneyManager", "Money");
    const std::vector<const platform::SceneObject*> zoos = Carrying(world, "ZooInfo", true);
    _stars = zoos.empty() ? 0 : ReadInt(world, *zoos.front(), "ZooInfo", "Stars");
    const std::vector<const platform::SceneObject*> cameras = Carrying(world, "CameraController", true);
    _focusing = !cameras.empty() && ReadBool(world, *cameras.front(), "CameraController", "IsFocusing");
}

// A zone seen unpaid and then paid is a purchase; one paid from the start was bought before.
void AutoplayBot::WatchPurchases()
{
    const platform::World& world = _engine.GetWorld();
    // Inactive zones are included, so a zone that is switched off once paid is still seen to
    // change.
    for (const platform::SceneObject* zone : Carrying(world, "TackingMoneyZone", true)) {
        const std::string path = zone->Path();
        const bool paid = ReadBool(world, *zone, "TackingMoneyZone", "AllMoneyTaken");
        auto seen = std::find_if(_zones.begin(), _zones.end(), [&](const ZoneSeen& z) { return z.path == path; });
        if (seen == _zones.end()) {
            // The first sighting just records the state, so zones already paid at that moment add
            // no purchase.
            _zones.push_back({path, paid});
            continue;
        }
        if (paid && !seen->paid) {
            // A zone is priced by its BuyingZone, or failing that by its UpgradeZone, or as 0 when
            // it has neither. The UpgradeZone is read first in either case, because it is an
            // argument of the outer call.
            const int price = ReadInt(world, *zone, "BuyingZone", "DefaultCost", ReadInt(world, *zone, "UpgradeZone", "DefaultCost"));
            _purchases.push_back({_now, path, price});
            _engine.GetLog().Info(fmt::format("autoplay: bought {} for {} at {}", path, price, Status()));
        }
        // The flag follows the zone both ways, so one that becomes unpaid again can be counted as
        // bought a second time.
        seen->paid = paid;
    }
}

void AutoplayBot::WatchProgress()
{
    // Any change counts, a fall in money included, because paying into a zone is progress too.
    if (_money != _progressMoney || _stars != _progressStars || _purchases.size() != _progressPurchases) {
        _progressMoney = _money;
        _progressStars = _stars;
        _progressPurchases = _purchases.size();
        _progressSince = _now;
        return;
    }
    if (_now - _progressSince < _settings.stuckSeconds) return;
    // The report is filled in before the task is given up, so it describes the chore that stalled.
    // It goes to the log before being moved into the list, as the move empties its strings.
    AutoplayStuck stuck{_now, _keeper, _task.path, WhyStuck()};
    _engine.GetLog().Warning(fmt::format("autoplay: stuck at {} by ({:.1f}, {:.1f}, {:.1f}), after '{}': {}", Status(),
                                         stuck.keeper.x, stuck.keeper.y, stuck.keeper.z, stuck.target, stuck.why));
    _stuck.push_back(std::move(stuck));
    // None and Wait are what remains when there is no chore, so shelving them would gain nothing.
    if (_task.chore != Chore::None && _task.chore != Chore::Wait) GiveUp(_task);
    // Restarting the clock gives one report per stuckSeconds instead of one per frame.
    _progressSince = _now;
    _nextDecision = _now;
}

std::string AutoplayBot::WhyStuck() const
{
    std::string why;
    switch (_task.chore) {
    case Chore::None: why = "it found nothing to walk to"; break;
    case Chore::Wait: why = "it waited at the serving square with no chore open"; break;
    default:
        why = fmt::format("it was busy with '{}' ({}) {:.1f} m away", _task.path, ChoreName(_task.chore), FlatDistance(_keeper, _task.aim));
    }
    // The cheapest zone still to pay, to tell whether money was what it lacked.
    const platform::World& world = _engine.GetWorld();
    int cheapest = std::numeric_limits<int>::max();
    std::string cheapestPath;
    // Unlike BuyTask, this search also counts zones that cost too much or have been given up,
    // since the message has to tell lack of money from other causes.
    for (const platform::SceneObject* zone : Carrying(world, "TackingMoneyZone", false)) {
        if (!Active(world, *zone) || ReadBool(world, *zone, "TackingMoneyZone", "AllMoneyTaken")) continue;
        const int cost = ReadInt(world, *zone, "TackingMoneyZone", "CurrentCost");
        if (cost < cheapest) {
            cheapest = cost;
            cheapestPath = zone->Path();
        }
    }
    if (cheapestPath.empty()) {
        why += "; no zone to buy is shown";
    } else {
        why += fmt::format("; the cheapest zone shown, '{}', costs {} and the wallet holds {}", cheapestPath, cheapest, _money);
    }
    // The trouble may come from an earlier walk than the one that stalled.
    if (!_trouble.empty()) why += "; last trouble: " + _trouble;
    return why;
}

// --- Choosing a chore ----------------------------------------------------------------------------

AutoplayBot::Task AutoplayBot::Choose()
{
    // The order of this list is the priority: the first chooser with a task wins and the rest
    // aren't asked. Collecting cash comes last, so loose money is fetched when there is nothing to
    // buy, clean, refill or serve.
    for (auto chooser : {&AutoplayBot::UpgradePageTask, &AutoplayBot::TutorialTask, &AutoplayBot::BuyTask,
                         &AutoplayBot::CleanTask, &AutoplayBot::PaperTask, &AutoplayBot::ServeTask, &AutoplayBot::CollectTask}) {
        if (std::optional<Task> task = (this->*chooser)()) return *task;
    }
    const platform::World& world = _engine.GetWorld();
    // With no chore open, the keeper waits at the first reception that has a serving square, where
    // the next visitor can be served without a walk.
    for (const platform::SceneObject* reception : Carrying(world, "Reception", false)) {
        if (const platform::SceneObject* serve = world.Find(reception->Path() + "/ServeZone")) {
            return {Chore::Wait, serve->Path(), StandingSpot(world, *serve)};
        }
    }
    return {};
}

std::optional<AutoplayBot::Task> AutoplayBot::UpgradePageTask()
{
    const platform::World& world = _engine.GetWorld();
    const platform::SceneObject* page = world.Find(kUpgradePage);
    if (!page || !Active(world, *page)) return std::nullopt;
    // The aim is the keeper's own position, as this chore needs no walking. The give-up list isn't
    // consulted, so an open page keeps its priority.
    return Task{Chore::UpgradePage, kUpgradePage, _keeper};
}

// The arrow stands over the spot of the next chore: the chore's spot nearest to it.
std::optional<AutoplayBot::Task> AutoplayBot::TutorialTask()
{
    const platform::World& world = _engine.GetWorld();
    const std::vector<const platform::SceneObject*> arrows = Carrying(world, "TutorialArrow", false);
    if (arrows.empty() || !Active(world, *arrows.front())) return std::nullopt;
    const glm::vec3 arrow = PositionOf(world, *arrows.front());
    std::optional<Task> best;
    // Starting from the reach instead of infinity rules out spots 2.5 m or more from the arrow. A
    // spot at 1.8 m is taken, and from then on another has to be nearer than 1.8 m.
    float bestDistance = kArrowReach;
    const auto consider = [&](Chore chore, const platform::SceneObject& object) {
        const glm::vec3 spot = StandingSpot(world, object);
        const float distance = FlatDistance(spot, arrow);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = Task{chore, object.Path(), spot};
        }
    };
    for (const platform::SceneObject* reception : Carrying(world, "Reception", false)) {
        if (const platform::SceneObject* serve = world.Find(reception->Path() + "/ServeZone")) consider(Chore::Serve, *serve);
    }
    // Neither dirt here nor price in the next loop is checked: the arrow alone decides. On equal
    // distances the earlier loop wins.
    for (const platform::SceneObject* object : Carrying(world, "AviaryObject", false)) consider(Chore::Clean, *object);
    for (const platform::SceneObject* zone : Carrying(world, "TackingMoneyZone", false)) consider(Chore::Buy, *zone);
    for (const platform::SceneObject* shelf : Carrying(world, "ItemGiver", false)) consider(Chore::FetchPaper, *shelf);
    // If the arrow's chore has been given up, the second nearest isn't tried, as the arrow doesn't
    // mean it. The ordinary choosers take over.
    if (best && IsGivenUp(*best)) return std::nullopt;
    return best;
}

std::optional<AutoplayBot::Task> AutoplayBot::BuyTask()
{
    const platform::World& world = _engine.GetWorld();
    std::optional<Task> best;
    int bestCost = std::numeric_limits<int>::max();
    for (const platform::SceneObject* zone : Carrying(world, "TackingMoneyZone", false)) {
        if (!Active(world, *zone) || ReadBool(world, *zone, "TackingMoneyZone", "AllMoneyTaken")) continue;
        const int cost = ReadInt(world, *zone, "TackingMoneyZone", "CurrentCost");
        Task task{Chore::Buy, zone->Path(), StandingSpot(world, *zone)};
        if (IsGivenUp(task)) continue;
        // The zone being paid keeps the keeper while the wallet has money for it.
        if (task == _task && _money > 0) return task;
        // Takes the cheapest zone that can be paid in full now. With 100 in hand and prices of
        // 120, 60 and 90, that is the one at 60. Equal prices keep the first in hierarchy order.
        if (cost <= _money && cost < bestCost) {
            bestCost = cost;
            best = task;
        }
    }
    return best;
}

std::optional<AutoplayBot::Task> AutoplayBot::ServeTask()
{
    const platform::World& world = _engine.GetWorld();
    const std::vector<const platform::SceneObject*> zoos = Carrying(world, "ZooInfo", false);
    // With no aviary available there is no serving, however long the queue is.
    if (zoos.empty() || !ReadBool(world, *zoos.front(), "ZooInfo", "HasAvailableAviary")) return std::nullopt;
    for (const platform::SceneObject* reception : Carrying(world, "Reception", false)) {
        // A reception with a hired receptionist is left to them, and the search goes on to the
        // next one.
        if (ReadBool(world, *reception, "Reception", "ReceptionistHired")) continue;
        if (ReadInt(world, *reception, "Reception", "QueueLength") <= 0) continue;
        const platform::SceneObject* serve = world.Find(reception->Path() + "/ServeZone");
        if (!serve) continue;
        Task task{Chore::Serve, serve->Path(), StandingSpot(world, *serve)};
        if (!IsGivenUp(task)) return task;
    }
    return std::nullopt;
}

std::optional<AutoplayBot::Task> AutoplayBot::CleanTask()
{
    const platform::World& world = _engine.GetWorld();
    std::optional<Task> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const platform::SceneObject* object : Carrying(world, "AviaryObject", false)) {
        // The state is compared by its enumeration name. An unreadable state is an empty text, so
        // that object is skipped.
        if (ReadText(world, *object, "AviaryObject", "State") != "Dirty") continue;
        Task task{Chore::Clean, object->Path(), StandingSpot(world, *object)};
        const float distance = FlatDistance(task.aim, _keeper);
        if (!IsGivenUp(task) && distance < bestDistance) {
            bestDistance = distance;
            best = task;
        }
    }
    return best;
}

std::optional<AutoplayBot::Task> AutoplayBot::PaperTask()
{
    const platform::World& world = _engine.GetWorld();
    const platform::SceneObject* player = world.Find(_playerPath);
    const int carried = player ? ReadInt(world, *player, "Inventory", "Count") : 0;
    // The toilet is looked for first, even with empty hands, so paper is fetched just when one
    // needs it. With two rolls in hand the task is the toilet; with none it is a shelf, and the
    // toilet follows at a decision after the paper is picked up.
    std::optional<Task> toilet;
    for (const platform::SceneObject* candidate : Carrying(world, "Toilet", false)) {
        if (ReadText(world, *candidate, "Toilet", "State") != "NeedPaper") continue;
        const platform::SceneObject* zone = world.Find(candidate->Path() + "/PaperZone");
        // The task is named after the toilet but aims at its paper zone, if it has one. Giving up
        // therefore applies to the toilet.
        Task task{Chore::GivePaper, candidate->Path(), StandingSpot(world, zone ? *zone : *candidate)};
        if (!IsGivenUp(task)) {
            toilet = task;
            break;
        }
    }
    if (!toilet) return std::nullopt;
    if (carried > 0) return toilet;
    for (const platform::SceneObject* shelf : Carrying(world, "ItemGiver", false)) {
        Task task{Chore::FetchPaper, shelf->Path(), StandingSpot(world, *shelf)};
        if (!IsGivenUp(task)) return task;
    }
    return std::nullopt;
}

std::optional<AutoplayBot::Task> AutoplayBot::CollectTask()
{
    const platform::World& world = _engine.GetWorld();
    std::optional<Task> best;
    float bestDistance = std::numeric_limits<float>::max();
    // Piles and tips compete in one search, so the nearest of both kinds wins. The spot is passed
    // in because a pile may have a separate standing spot, while a tip is walked to directly.
    const auto consider = [&](const platform::SceneObject& object, glm::vec3 spot) {
        Task task{Chore::Collect, object.Path(), spot};
        const float distance = FlatDistance(spot, _keeper);
        if (!IsGivenUp(task) && distance < bestDistance) {
            bestDistance = distance;
            best = task;
        }
    };
    for (const platform::SceneObject* pile : Carrying(world, "MoneyKeeper", false)) {
        if (ReadInt(world, *pile, "MoneyKeeper", "Money") > 0) consider(*pile, StandingSpot(world, *pile));
    }
    for (const platform::SceneObject* tip : Carrying(world, "Tips", false)) consider(*tip, PositionOf(world, *tip));
    return best;
}

// --- Acting ------------------------------------------------------------------------------------

// Walks along the plan to the aim with the stick, and stands still there.
void AutoplayBot::Steer()
{
    platform::Input& input = _engine.GetInput();
    // A camera shot holds the keeper: wait it out rather than count it as getting nowhere.
    if (_task.chore == Chore::None || _focusing) {
        input.SetAxes(0.0f, 0.0f);
        // Pushing the start forward each frame stops the timer, so a long camera shot can't end in
        // giving up.
        _nearerSince = _now;
        return;
    }
    const float distance = FlatDistance(_keeper, _task.aim);
    // Standing on the spot is how a chore gets done, so the walking timer is held back here. A
    // chore that never finishes is caught by WatchProgress instead.
    if (distance <= kArrived) {
        input.SetAxes(0.0f, 0.0f);
        _bestDistance = distance;
        _nearerSince = _now;
        return;
    }
    // The best distance moves in steps of at least half a metre. From a best of 6.0 the keeper has
    // to get below 5.5, so swaying on the spot doesn't count, while slow but steady walking does.
    if (distance < _bestDistance - kNearer) {
        _bestDistance = distance;
        _nearerSince = _now;
    } else if (_now - _nearerSince > _settings.noNearerSeconds) {
        _trouble = fmt::format("walking to '{}' got no nearer than {:.1f} m in {:.0f} s", _task.path, _bestDistance,
                               _settings.noNearerSeconds);
        _engine.GetLog().Info("autoplay: " + _trouble);
        GiveUp(_task);
        // This frame's decision has already been made, so the new choice falls to the next
        // BeforeFrame. The stick is released until then.
        _nextDecision = _now;
        input.SetAxes(0.0f, 0.0f);
        return;
    }
    // The route is planned again at intervals because both the keeper and the aim may have moved.
    // The new plan starts from the keeper's position, so the corner index has to go back to 0.
    if (_now >= _nextPlan) {
        _nextPlan = _now + _settings.replanSeconds;
        _engine.GetNav().FindPath(_keeper, _task.aim, kPathSearch, _corners);
        _corner = 0;
    }
    while (_corner < _corners.size() && FlatDistance(_keeper, _corners[_corner]) <= kCornerReached) ++_corner;
    // Once the corners are used up, or when there are none, the keeper heads straight for the aim.
    const glm::vec3 next = _corner < _corners.size() ? _corners[_corner] : _task.aim;
    const glm::vec3 to = next - _keeper;
    // The last step is cut short to end on the aim, as a person eases off the stick.
    const platform::World& world = _engine.GetWorld();
    const platform::SceneObject* player = world.Find(_playerPath);
    const float speed = player ? static_cast<float>(ReadNumber(world, *player, "TopDownMovement", "_moveSpeed")) : 0.0f;
    // The distance a full stick covers in one frame, which grows with the time scale. At 6 m/s,
    // 0.05 s and scale 1 it is 0.3 m; with 0.24 m to go, the stick is pushed to 0.24 / 0.3 = 0.8.
    // Without the cut, a fast game would overshoot the aim again and again.
    const float step = speed * static_cast<float>(platform::TicksToSeconds(_engine.Settings().frameTicks) * _engine.GetTime().TimeScale());
    const glm::vec2 stick = StickTowards(world, to) * (step > distance ? distance / step : 1.0f);
    input.SetAxes(stick.x, stick.y);
}

// Taps the card with the most stars, then, a moment later, its Choose.
void AutoplayBot::TapUpgradePage()
{
    if (_now < _nextTap) return;
    const platform::World& world = _engine.GetWorld();
    const platform::SceneObject* bestCard = nullptr;
    // Starting at -1 lets a card without stars win when there is nothing better.
    int bestStars = -1;
    for (int i = 1; i <= kUpgradeCards; ++i) {
        // The buttons are numbered from 1, and on equal stars the lowest number wins.
        const platform::SceneObject* card = world.Find(fmt::format("{}/UpgradeButton_{}", kUpgradePage, i));
        if (!card || !Active(world, *card)) continue;
        const int stars = CardStars(world, *card);
        if (stars > bestStars) {
            bestStars = stars;
            bestCard = card;
        }
    }
    if (!bestCard) return;
    // The best card is worked out again for the second tap, so both taps hit the same card as long
    // as the stars shown don't change. If something is missing, the method returns without moving
    // _nextTap and tries again next frame.
    const platform::SceneObject* target = _cardTapped ? world.Find(bestCard->Path() + "/Choose") : bestCard;
    if (!target) return;
    const auto* rect = target->GetComponent<platform::RectTransform>();
    if (!rect) return;
    platform::Input& input = _engine.GetInput();
    input.PressPointer(rect->ScreenCenter());
    input.ReleasePointer();
    _engine.GetLog().Info(fmt::format("autoplay: tapped {} ({} stars)", target->Path(), bestStars));
    // The flag flips with each tap. If the page is still open after Choose, the pair starts over
    // with the card.
    _cardTapped = !_cardTapped;
    _nextTap = _now + kTapPause;
}

bool AutoplayBot::IsGivenUp(const Task& task) const
{
    // An entry stops counting when its time is reached, even while it is still in the list.
    return std::any_of(_givenUp.begin(), _givenUp.end(), [&](const GivenUp& g) { return g.task == task && g.until > _now; });
}

void AutoplayBot::GiveUp(const Task& task)
{
    // Removing expired entries and an older one for the same task keeps at most one entry per
    // task, so the list can't grow without end. With giveUpSeconds at 20, a task given up at 100
    // is open again at 120.
    std::erase_if(_givenUp, [&](const GivenUp& g) { return g.until <= _now || g.task == task; });
    _givenUp.push_back({task, _now + _settings.giveUpSeconds});
}

// --- Reading out -------------------------------------------------------------------------------

bool AutoplayBot::AllZonesBought() const
{
    const platform::World& world = _engine.GetWorld();
    const std::vector<const platform::SceneObject*> zones = Carrying(world, "TackingMoneyZone", true);
    // std::all_of is true for an empty range, so without this check a world with no zones would
    // count as fully bought.
    if (zones.empty()) return false;
    // Inactive zones were fetched too, so one that is still hidden and unpaid keeps the answer
    // false.
    return std::all_of(zones.begin(), zones.end(),
                       [&](const platform::SceneObject* zone) { return ReadBool(world, *zone, "TackingMoneyZone", "AllMoneyTaken"); });
}

std::string AutoplayBot::Status() const
{
    // The small addition makes up for rounding in the summed time: 59.9999999 would otherwise be
    // cut to 59 and print as 0:59 instead of 1:00. Money and stars are those of the last
    // ReadState.
    const int seconds = static_cast<int>(_engine.GetTime().GameTime() + 1e-6);
    return fmt::format("{}:{:02} money {} stars {} purchases {}", seconds / 60, seconds % 60, _money, _stars, _purchases.size());
}

const char* AutoplayBot::ChoreName(Chore chore)
{
    // Without a default case, compilers can warn when a new chore has no name here. The return
    // after the switch covers values outside the enumeration.
    switch (chore) {
    case Chore::None: return "nothing";
    case Chore::UpgradePage: return "choosing on the upgrade page";
    case Chore::Buy: return "buying";
    case Chore::Serve: return "serving";
    case Chore::Clean: return "cleaning";
    case Chore::FetchPaper: return "fetching paper";
    case Chore::GivePaper: return "refilling a toilet";
    case Chore::Collect: return "collecting cash";
    case Chore::Wait: return "waiting";
    }
    return "";
}

} // namespace Game
