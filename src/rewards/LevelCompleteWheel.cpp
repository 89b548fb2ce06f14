/*
 * Runs a prize disc of eight segments that stops on a winner drawn beforehand. OnEnable fills the
 * counters, reads the tables and lays out the first wheel; a second later Spin pays the entry at
 * winIndex and turns the disc to it, and OnSpinStopped marks the segment and may start the change
 * to the bonus layout. The layout methods and Spin share prize, winIndex and
 * winningSegmentDictionary, so a layout has to come before a spin. Entries are numbered by table
 * order, segments by place on the disc, and the dictionary joins the two.
 */
#include "rewards/LevelCompleteWheel.h"

#include <cmath>
#include <numeric>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "hub/music/MusicController.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "rewards/LuckyBox.h"
#include "rewards/RewardCounters.h"
#include "ui/CoinController1.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;
using Enums::Currency;

namespace {

constexpr float kSwitchDelay = 1.5f;
// Length of each scaling tween and also of the wait in SwitchToBonus, so the prizes change just
// when the wheel has shrunk to nothing.
constexpr float kScaleSeconds = 0.5f;
constexpr float kBonusScale = 0.8f;
// Distance from the disc's centre to a segment's centre: segment 2 sits at (215, 0), on the right.
constexpr float kIconRadius = 215;

int Balance(Currency c) {
    return EconomyFunctionsLocal::GetCurrency(c);
}

void PlaySound(Enums::SoundEffects effect) {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(effect);
}

// Insists on the exact count because the disc has eight segments: the 4 first-wheel slots are laid
// out twice, the 8 bonus slots once. One bad item throws and drops the whole list. A weight of 0
// is accepted and gives a prize that is shown but never drawn.
std::vector<LevelCompleteWheel::Entry> ReadEntries(const JsonValue& list, std::size_t count) {
    if (!list.is_array() || list.size() != count)
        throw std::runtime_error("expected " + std::to_string(count) + " entries");
    std::vector<LevelCompleteWheel::Entry> entries;
    for (const JsonValue& item : list) {
        auto currency = EnumNames<Currency>::Parse(item.at("currency").get<std::string>());
        if (!currency) throw std::runtime_error("unknown currency");
        const int quantity = item.at("quantity").get<int>();
        const int weight = item.at("weight").get<int>();
        if (quantity <= 0 || weight < 0) throw std::runtime_error("quantity or weight out of range");
        entries.push_back({*currency, quantity, weight});
    }
    return entries;
}

}  // namespace

// Weights count relative to their table's sum. The first table adds up to 100, so its 60 comes up
// in 10% of draws; the bonus table adds up to 200, so a weight of 30 means 15% and a weight of 10
// means 5%.
LevelCompleteWheel::Tables LevelCompleteWheel::BuiltInTables() {
    return {{{Currency::GOLD_NOTES, 30, 30},
             {Currency::GOLD_NOTES, 30, 30},
             {Currency::GOLD_NOTES, 45, 30},
             {Currency::GOLD_NOTES, 60, 10}},
            {{Currency::CLOVER, 30, 30},
             {Currency::TICKETS, 1, 10},
             {Currency::PENCIL, 1, 30},
             {Currency::GOLD_NOTES, 30, 30},
             {Currency::CLOVER, 50, 30},
             {Currency::TICKETS, 2, 10},
             {Currency::PENCIL, 2, 30},
             {Currency::GOLD_NOTES, 50, 30}}};
}

// Takes both tables from the file or neither: one broken bonus entry also discards a good first
// table, so the two wheels never mix sources.
LevelCompleteWheel::Tables LevelCompleteWheel::LoadTables() {
    const auto path = Assets::Path("content/wheels.json");
    auto text = Files::ReadAll(path);
    if (!text) {
        Log::Error("Prize wheels: '" + path.string() + "' is missing; the built-in prizes are used");
        return BuiltInTables();
    }
    auto parsed = Json::Parse(*text);
    try {
        // Thrown inside the try so that a syntax error ends in the same handler as a bad entry or
        // a zero sum.
        if (!parsed.ok()) throw std::runtime_error(parsed.error);
        Tables tables{ReadEntries(parsed.value.at("first"), 4), ReadEntries(parsed.value.at("bonus"), 8)};
        // WeightedPick draws a number below the sum of the weights, so each table needs at least
        // one weight above 0.
        auto positive = [](const std::vector<Entry>& list) {
            return std::accumulate(list.begin(), list.end(), 0,
                                   [](int s, const Entry& e) { return s + e.weight; }) > 0;
        };
        if (!positive(tables.first) || !positive(tables.bonus)) throw std::runtime_error("no weight");
        return tables;
    } catch (const std::exception& e) {
        Log::Error("Prize wheels: '" + path.string() + "' cannot be read (" + e.what() +
                   "); the built-in prizes are used");
        return BuiltInTables();
    }
}

bool LevelCompleteWheel::LuckyBoxReady() {
    return LuckyBox::Ready();
}

// Draws r from 0 up to, but not including, the sum, then walks the list taking off each weight
// until r falls inside one. With 30, 30, 30, 10 and r = 65, the rest goes 65, 35, 5, and 5 < 30
// picks index 2.
int LevelCompleteWheel::WeightedPick(const std::vector<int>& weights) {
    int r = Random::Range(0, std::accumulate(weights.begin(), weights.end(), 0));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i]) return static_cast<int>(i);
        r -= weights[i];
    }
    // Reached when the list is empty or holds no positive weight.
    return 0;
}

void LevelCompleteWheel::OnEnable() {
    for (UIAttractor* counter :
         {_Coin.get(), _Clover.get(), _Pencil.get(), _Paintbrush.get(), _Ticket.get()}) {
        if (!counter || !counter->_CoinText) continue;
        for (Currency c : {Currency::GOLD_NOTES, Currency::CLOVER, Currency::PENCIL, Currency::PAINTBRUSH,
                           Currency::TICKETS})
            if (TargetOf(c) == counter)
                WordConnect::CoinController1::SetCoinsText(Balance(c), *counter->_CoinText);
    }
    // Read once per component; after a failed read the built-in tables stay for later showings
    // too.
    if (!tablesRead_) {
        tables_ = LoadTables();
        tablesRead_ = true;
    }
    // The upper end of Range is exclusive, so this gives 0 or 1. The value is static and carries
    // over to wheels built later.
    if (winType < 0) winType = Random::Range(0, 2);
    // Makes the next spin count as the first one again, which is what lets OnSpinStopped bring in
    // the bonus wheel.
    hasSpun = false;
    totalSegments = 8;
    LayOutFirstWheel();
    StartRoutine(SpinLater());
}

Routine LevelCompleteWheel::SpinLater() {
    co_await WaitSeconds(1);
    Spin();
}

// Deals the entries onto random segments without repeats. Only the place is random here: the odds
// belong to the entry, so the shuffle doesn't change them.
void LevelCompleteWheel::LayOut(const std::vector<Entry>& entries) {
    winningSegmentDictionary.clear();
    prize = entries;
    std::vector<int> free(_Icons.size());
    std::iota(free.begin(), free.end(), 0);
    auto registry = ReferenceHolder::Instance();
    // With fewer icons than entries the loop ends early, and the entries left over get no segment.
    for (int i = 0; i < static_cast<int>(prize.size()) && !free.empty(); ++i) {
        const int pick = Random::Range(0, static_cast<int>(free.size()));
        const int segment = free[pick];
        free.erase(free.begin() + pick);
        winningSegmentDictionary[segment] = i;
        const auto c = static_cast<std::size_t>(prize[i].currency);
        if (_Icons[segment] && registry && c < registry->_NoteIcons.size())
            _Icons[segment]->SetSprite(Sprite::Load(registry->_NoteIcons[c]));
        if (segment < static_cast<int>(_IconsText.size()) && _IconsText[segment])
            _IconsText[segment]->SetText("x" + std::to_string(prize[i].quantity));
    }
}

// Puts the four slots on the disc twice, gold as entries 0 to 3 and clovers as 4 to 7, but draws
// the winner from one side only. Slot 2 wins as entry 2 on a gold turn and as entry 2 + 4 = 6 on a
// clover turn.
void LevelCompleteWheel::LayOutFirstWheel() {
    bonusWheel = false;
    std::vector<Entry> entries;
    for (Currency c : {Currency::GOLD_NOTES, Currency::CLOVER})
        for (const Entry& slot : tables_.first) entries.push_back({c, slot.quantity, slot.weight});
    LayOut(entries);
    std::vector<int> weights;
    for (const Entry& slot : tables_.first) weights.push_back(slot.weight);
    const int slot = WeightedPick(weights);
    winIndex = winType == 0 ? slot : slot + static_cast<int>(tables_.first.size());
    // Flipped only after winIndex is set, so the change applies to the next first wheel.
    winType = winType == 0 ? 1 : 0;
}

void LevelCompleteWheel::LayOutBonusWheel() {
    bonusWheel = true;
    const bool noPencil = EconomyFunctionsLocal::GetCurrency(Currency::PENCIL) <= 0;
    std::vector<Entry> entries = tables_.bonus;
    std::vector<int> weights;
    // Weights are collected in entry order, which makes the picked index valid for prize as well.
    // Swapping the currency leaves quantity and weight as they were.
    for (Entry& e : entries) {
        if (e.currency == Currency::PENCIL && !noPencil) e.currency = Currency::PAINTBRUSH;
        weights.push_back(e.weight);
    }
    LayOut(entries);
    winIndex = WeightedPick(weights);
}

// Searches the map backwards, from entry to segment. An entry that got no segment yields 0.
int LevelCompleteWheel::SegmentOf(int entry) const {
    for (const auto& [segment, index] : winningSegmentDictionary)
        if (index == entry) return segment;
    return 0;
}

// Draws nothing itself: it pays and shows the winner the last layout chose. Without a layout or a
// disc it returns before any payment.
void LevelCompleteWheel::Spin() {
    if (prize.empty() || !toSpin) return;
    PlaySound(Enums::SoundEffects::ButtonClick);
    winSegment = SegmentOf(winIndex);
    // For segment 3 this is 360 - 45 * 3 = 225. The tween runs to -(225 + 3600) = -3825, which is
    // ten full turns and the same position as 135 = 45 * 3, where segment 3 is at the top.
    targetAngle = 360 - (360 / totalSegments) * winSegment;

    // The winner is already drawn: pay it now, so that leaving the popup mid-spin keeps it.
    const Entry won = prize[winIndex];
    // Read on both sides of the payment, so the fly-in gets the true old and new balances even
    // though it starts only after the disc stops.
    const int before = EconomyFunctionsLocal::GetCurrency(won.currency);
    EconomyFunctionsLocal::IncrementPlayerCurrency(won.currency, won.quantity, true);
    const int after = EconomyFunctionsLocal::GetCurrency(won.currency);
    const bool firstSpin = !hasSpun;
    hasSpun = true;

    // A turn beyond 360 degrees starts from the stored angle: start from the visible one.
    Transform& disc = toSpin->gameObject()->transform;
    // Ends a turn still in progress, so two tweens don't write the same angle.
    DOKill(disc);
    // After a stop at -3825, fmod gives -225 and adding 360 gives 135. Starting from -3825
    // instead, the next turn to about -3600 or -3960 would hardly move.
    float start = std::fmod(disc.localEulerZ, 360.0f);
    if (start < 0) start += 360.0f;
    disc.localEulerZ = start;
    const int segment = winSegment;
    Ref<LevelCompleteWheel> self(this);
    // The callback carries its own copies of the result because a new layout replaces prize, and
    // it tests self because the wheel may be gone by then.
    DOLocalRotate(disc, -static_cast<float>(targetAngle + 3600), spinTime, RotateMode::FastBeyond360)
        .SetEase(Ease::InOutCirc)
        .OnComplete([self, segment, won, before, after, firstSpin] {
            if (self) self->OnSpinStopped(segment, won.currency, won.quantity, before, after, firstSpin);
        });
}

// Currencies without a case of their own share the gold counter.
UIAttractor* LevelCompleteWheel::TargetOf(Currency currency) const {
    switch (currency) {
        case Currency::CLOVER:
            return _Clover.get();
        case Currency::PENCIL:
            return _Pencil.get();
        case Currency::PAINTBRUSH:
            return _Paintbrush.get();
        case Currency::TICKETS:
            return _Ticket.get();
        default:
            return _Coin.get();
    }
}

void LevelCompleteWheel::OnSpinStopped(int segment, Currency currency, int quantity, int before, int after,
                                       bool firstSpin) {
    // Takes away the marker of the previous spin, so one winner is marked at a time.
    if (triangle) Destroy(triangle.get());
    if (_Triangle && segment < static_cast<int>(_Sections.size()) && _Sections[segment]) {
        // Placed under the section, not the root, so the marker turns with its segment.
        GameObject* marker = Instantiate(_Triangle, _Sections[segment]->gameObject());
        if (marker) {
            if (auto* rect = marker->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0, 80});
            marker->SetAsFirstSibling();
            marker->SetActive(true);
            triangle = marker;
        }
    }
    if (currency == Currency::PENCIL || currency == Currency::PAINTBRUSH || currency == Currency::TICKETS) {
        if (_Currencies) _Currencies->SetActive(true);
        // Build fills _CurrencyChildren with pencil, paintbrush, ticket. The subtraction holds
        // only while the enum numbers these three in that order from 3.
        const auto child = static_cast<std::size_t>(currency) - 3;
        if (child < _CurrencyChildren.size() && _CurrencyChildren[child])
            _CurrencyChildren[child]->SetActive(true);
    }
    auto coins = WordConnect::CoinController1::Instance();
    UIAttractor* target = TargetOf(currency);
    if (coins && target && segment < static_cast<int>(_Icons.size()) && _Icons[segment])
        coins->ShowAnimation(RectTransform::Of(_Icons[segment]->gameObject()), target, before, after,
                             quantity, 80, 4999);
    // Only the first spin leads to the bonus wheel; a bonus spin finds hasSpun already set. While
    // a lucky box waits, the first wheel stays.
    if (!LuckyBoxReady() && firstSpin) UpdateWheel(true);
    PlaySound(Enums::SoundEffects::Pop);
    PlaySound(Enums::SoundEffects::Reward);
}

void LevelCompleteWheel::UpdateWheel(bool delay) {
    StartRoutine(SwitchToBonus(delay));
}

// Shrinks the wheel, swaps the prizes while it can't be seen, then grows it to 0.8. It doesn't
// spin the new wheel; that takes a separate call to Spin.
Routine LevelCompleteWheel::SwitchToBonus(bool delay) {
    if (delay) co_await WaitSeconds(kSwitchDelay);
    Transform& self = gameObject()->transform;
    DOScale(self, 0.0f, kScaleSeconds);
    co_await WaitSeconds(kScaleSeconds);
    // The marker sits on a segment that is about to get another prize.
    if (triangle) Destroy(triangle.get());
    triangle = nullptr;
    LayOutBonusWheel();
    DOScale(self, kBonusScale, kScaleSeconds);
}

// The names and order set here matter to the other methods: index s in _Sections, _Icons and
// _IconsText has to mean the same segment.
GameObject* LevelCompleteWheel::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Rect(parent, "Wheel", {0, 60}, {640, 640})->gameObject();
    GameObject* disc = Picture(root, "Disc", "ui/wheel_disc", {0, 0}, {600, 600})->gameObject();
    auto* wheel = root->AddComponent<LevelCompleteWheel>();
    wheel->toSpin = disc->GetComponent<RectTransform>();
    for (int s = 0; s < 8; ++s) {
        // Segment s sits s eighths clockwise from the top, so a disc turned to 45·s shows it there.
        const float rad = static_cast<float>(s) * 45.0f * 3.14159265f / 180.0f;
        auto* section = Rect(disc, "Section" + std::to_string(s),
                             {kIconRadius * std::sin(rad), kIconRadius * std::cos(rad)}, {150, 150});
        // Turned against the disc's stopping angle: segment 2 has -90, and a disc at 90 makes its
        // icon upright at the top.
        section->gameObject()->transform.localEulerZ = -45.0f * static_cast<float>(s);
        Image* icon = Picture(section->gameObject(), "Icon", "icons/gold_note", {0, 14}, {86, 86});
        Text* label = Label(section->gameObject(), "Amount", "", 40, {0, -50}, {150, 50});
        label->SetColor(RewardCounters::kInk);
        wheel->_Sections.emplace_back(section);
        wheel->_Icons.emplace_back(icon);
        wheel->_IconsText.emplace_back(label);
    }
    Picture(root, "Pointer", "ui/wheel_pointer", {0, 300}, {110, 110});
    wheel->_Triangle = [](GameObject* under) {
        GameObject* marker =
            UiBuild::Picture(under, "Winner", "ui/wheel_pointer", {0, 80}, {60, 60})->gameObject();
        marker->transform.localEulerZ = 180;
        return marker;
    };
    using RewardCounters::FlyInCounter;
    wheel->_Coin = FlyInCounter(root, "Coins", "icons/gold_note", {-580, 230}, {320, 100});
    wheel->_Clover = FlyInCounter(root, "Clovers", "icons/clover", {580, 230}, {320, 100});
    // The extra counters are hidden twice, by this parent and one by one, so OnSpinStopped has to
    // switch on both the parent and the winning child.
    GameObject* extra = Rect(root, "Currencies", {0, 0}, {0, 0})->gameObject();
    wheel->_Currencies = extra;
    wheel->_Pencil = FlyInCounter(extra, "Pencils", "icons/pencil", {-580, 100}, {320, 100});
    wheel->_Paintbrush = FlyInCounter(extra, "Paintbrushes", "icons/paintbrush", {-580, 100}, {320, 100});
    wheel->_Ticket = FlyInCounter(extra, "Tickets", "icons/ticket", {580, 100}, {320, 100});
    for (UIAttractor* child : {wheel->_Pencil.get(), wheel->_Paintbrush.get(), wheel->_Ticket.get()}) {
        child->gameObject()->SetActive(false);
        wheel->_CurrencyChildren.emplace_back(child->gameObject());
    }
    extra->SetActive(false);
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
