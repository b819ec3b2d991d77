#pragma once
// A bot that plays the loaded zoo as a person would: through the joystick axes and taps only,
// reading the game through the inspector (core/Inspector.h), the screen as a person sees it
// (which way the camera looks, where a card is) and planning its walks on the navigation mesh.
// It never moves an object and never writes a member.
//   AutoplayPurchase - a zone it saw paid in full: when, which, for how much
//   AutoplayStuck    - a game minute without progress: when, where the keeper stood, what it
//                      was after and why nothing came of it
//   AutoplaySettings - its pacing
//   AutoplayBot      - BeforeFrame, once before every engine frame, reads the game, chooses a
//                      chore and sets the input for that frame
//
// The chores, first that applies: the aviary upgrade page (tap the card with the most stars,
// then its Choose); the tutorial's arrow (go to the spot under it); a visible zone the wallet
// can pay (the cheapest, ties in hierarchy order; the zone being paid is kept while the wallet
// holds money); a dirty aviary object (the nearest), since a dirty aviary takes no visitor; a
// toilet needing paper (paper from the shelf first); a visitor waiting at the reception with an
// aviary free (stand in the serving square); cash lying in a pile or a tip (the nearest); else
// wait at the serving square.
// A chore the bot gave up on (it got no nearer, or it was stuck on it) is left alone for
// AutoplaySettings::giveUpSeconds. Every choice depends only on the game's state, read in
// hierarchy order, so the same seed and level give the same run.
//
// Stuck: money, stars and the purchase count unchanged for stuckSeconds of game time. The bot
// records where and why, logs it as a warning, gives up the chore in hand and starts counting
// again.

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
class SceneObject;
} // namespace platform

namespace Game {

struct AutoplayPurchase {
    double gameSeconds = 0.0; // when its last portion was seen paid
    std::string zone;         // the zone's path
    int price = 0;            // its price (DefaultCost), coins
};

struct AutoplayStuck {
    double gameSeconds = 0.0;
    glm::vec3 keeper{0.0f}; // where the keeper stood, metres
    std::string target;     // the path of what it was after; empty for nothing
    std::string why;        // a plain sentence
};

struct AutoplaySettings {
    double stuckSeconds = 60.0;   // game seconds without progress that count as stuck
    double decideSeconds = 0.25;  // game seconds between two choices of chore
    double giveUpSeconds = 30.0;  // game seconds a given-up chore is left alone
    double noNearerSeconds = 5.0; // game seconds of walking without getting 0.5 m nearer
    double replanSeconds = 1.0;   // game seconds between two plans of the walk
};

class AutoplayBot {
public:
    explicit AutoplayBot(platform::Engine& engine, AutoplaySettings settings = {});

    // Reads the game and sets the axes (and taps) for the coming frame; Observe first.
    void BeforeFrame();
    // Reads the game and notes purchases and stuck minutes, touching no input.
    void Observe();

    // Every buying and upgrade zone of the level (switched off ones too) paid in full; false
    // with none.
    bool AllZonesBought() const;
    const std::vector<AutoplayPurchase>& Purchases() const { return _purchases; }
    const std::vector<AutoplayStuck>& StuckEvents() const { return _stuck; }
    int Money() const { return _money; }
    int Stars() const { return _stars; }
    // "12:00 money 340 stars 21 purchases 5", game minutes and seconds.
    std::string Status() const;

private:
    enum class Chore { None, UpgradePage, Buy, Serve, Clean, FetchPaper, GivePaper, Collect, Wait };
    struct Task {
        Chore chore = Chore::None;
        std::string path;   // the object the chore is about
        glm::vec3 aim{0.0f}; // where to stand
        bool operator==(const Task& other) const { return chore == other.chore && path == other.path; }
    };
    struct ZoneSeen {
        std::string path;
        bool paid = false;
    };
    struct GivenUp {
        Task task;
        double until = 0.0;
    };

    void ReadState();
    void WatchPurchases();
    void WatchProgress();
    Task Choose();
    std::optional<Task> UpgradePageTask();
    std::optional<Task> TutorialTask();
    std::optional<Task> BuyTask();
    std::optional<Task> ServeTask();
    std::optional<Task> CleanTask();
    std::optional<Task> PaperTask();
    std::optional<Task> CollectTask();
    void Steer();
    void TapUpgradePage();
    bool IsGivenUp(const Task& task) const;
    void GiveUp(const Task& task);
    std::string WhyStuck() const;
    static const char* ChoreName(Chore chore);

    platform::Engine& _engine;
    AutoplaySettings _settings;
    std::string _playerPath;
    glm::vec3 _keeper{0.0f};
    int _money = 0;
    int _stars = 0;
    bool _focusing = false; // a camera shot holds the keeper
    double _now = 0.0;
    double _nextDecision = 0.0;
    Task _task;
    std::vector<glm::vec3> _corners; // the walk's plan; the aim follows the last
    size_t _corner = 0;
    double _nextPlan = 0.0;
    float _bestDistance = 0.0f;     // nearest to the aim since _nearerSince
    double _nearerSince = 0.0;
    std::string _trouble;           // the last thing that went wrong, for a stuck event
    std::vector<GivenUp> _givenUp;
    std::vector<ZoneSeen> _zones;   // hierarchy order
    std::vector<AutoplayPurchase> _purchases;
    std::vector<AutoplayStuck> _stuck;
    int _progressMoney = 0, _progressStars = 0;
    size_t _progressPurchases = 0;
    double _progressSince = 0.0;
    double _nextTap = 0.0;
    bool _cardTapped = false;
};

} // namespace Game
