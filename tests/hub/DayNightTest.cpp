// The hub map's day and night on the game's fake clock: the phase of a time of day, when a phase
// is announced, the night factor, the restylers' start, and the weather rotation.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "hub/ambience/DayNightCycle.h"
#include "hub/ambience/DayNightFamily.h"
#include "hub/ambience/Weather.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Light2D.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Clock.h"
#include "platform/system/FakeClock.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "support/EngineTest.h"

namespace {

using engine::DateTime;
using engine::GameObject;
using Phase = Nilo::Enums::DayNightCycle;
using Nilo::DayNightCycle;

// Drives the hub's day-night cycle, the components that restyle objects by it and the weather
// rotation, all on a fake clock that the fixture installs as the engine's time source. A test sets
// a UTC time, makes the cycle, then lets a new time in by calling UpdateTime or by losing and
// regaining focus. Phase changes come out of the cycle's TimeChange and gather in heard; restylers
// answer them directly, while followers of the night factor are checked after a step. Moving the
// clock alone is not enough for a check on the phase.
class DayNightTest : public testing_support::EngineTest {
protected:
    DayNightTest() { engine::Clock::SetSource(clock); }
    void SetTime(int h, int m, int s) {
        clock->SetUtcNow(DateTime(2027, 3, 10, h, m, s, 0, engine::DateTimeKind::Utc));
    }
    // The hub's cycle, made at that time of day.
    DayNightCycle* MakeCycle() {
        // Anything announced while AddComponent runs comes before the subscription and is not in
        // heard. A second call overwrites the pointer, so a test that makes several cycles
        // destroys the old one first.
        cycle = GameObject::Create("DayNightCycle")->AddComponent<DayNightCycle>();
        heard_ = cycle->TimeChange.Subscribe([this](Phase p) { heard.push_back(p); });
        return cycle;
    }

    // Shared, because the test moves the same clock that the engine reads.
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    DayNightCycle* cycle = nullptr;
    std::vector<Phase> heard;
    // Declared after heard, so it is destroyed first and the subscription goes before the list its
    // callback writes to.
    engine::Subscription heard_;
};

struct PhaseCase {
    int h, m, s;
    Phase phase;
};

TEST_F(DayNightTest, TheTimeOfDayGivesThePhaseFromTheFirstSecondOfEach) {
    // The phases begin at fixed fractions of the day: 4:48 is 17280 of 86400 seconds, or 0.2; 7:12
    // is 0.3, 18:00 is 0.75 and 20:24 is 0.85. Each start is paired with the second before it, so
    // a boundary that moves by one second fails here. Midnight and 23:59:59 show that night runs
    // across the end of the day.
    const PhaseCase cases[] = {
        {4, 48, 0, Phase::Sunrise},  {4, 47, 59, Phase::Night},   {7, 12, 0, Phase::Day},
        {7, 11, 59, Phase::Sunrise}, {18, 0, 0, Phase::Sunset},   {17, 59, 59, Phase::Day},
        {20, 24, 0, Phase::Night},   {20, 23, 59, Phase::Sunset}, {0, 0, 0, Phase::Night},
        {23, 59, 59, Phase::Night},
    };
    // One cycle serves all the cases, and some of them step back in time, so UpdateTime has to
    // work from the clock's present value alone.
    MakeCycle();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
        SetTime(c.h, c.m, c.s);
        cycle->UpdateTime();
        EXPECT_EQ(cycle->GetCurrentCycle(), c.phase);
        EXPECT_FLOAT_EQ(cycle->GetNormalizedTime(),
                        static_cast<float>(c.h * 3600 + c.m * 60 + c.s) / 86400.0f);
    }
    // A day's fraction runs from 0 up to but not including 1, since 23:59:59 is the last second
    // tried above. Values outside it give Undefined and are not wrapped round.
    EXPECT_EQ(DayNightCycle::GetCycle(1.0f), Phase::Undefined);
    EXPECT_EQ(DayNightCycle::GetCycle(-0.1f), Phase::Undefined);
}

TEST_F(DayNightTest, APhaseIsAnnouncedOnceWhenTheGameComesBackAfterTheClockPassedIt) {
    SetTime(17, 30, 0);
    MakeCycle();
    // Drops whatever was heard while the cycle was set up, so the list holds only what the focus
    // changes bring.
    heard.clear();
    // Out and in within the day: nothing.
    host().Focus(false);
    host().Focus(true);
    Step();
    EXPECT_TRUE(heard.empty());
    // Out, the clock passes 18:00, in: sunset, once.
    host().Focus(false);
    // The clock moves while the game is out of focus; 18:05 is about 0.753 of the day, just past
    // the sunset start at 0.75.
    SetTime(18, 5, 0);
    host().Focus(true);
    Step();
    // Comparing the whole list catches a missing phase, a wrong one and a repeated one alike.
    EXPECT_EQ(heard, (std::vector<Phase>{Phase::Sunset}));
}

struct FactorCase {
    const char* name;
    Nilo::NightWindows windows;
    float t;
    float factor;
};

TEST_F(DayNightTest, TheNightFactorFallsInTheMorningAndRisesInTheEvening) {
    // The four numbers are the start and end of the morning window, then of the evening one, as
    // fractions of a day. The factor changes in only half of each window: it reaches 0 halfway
    // through the morning and leaves 0 halfway through the evening. At 0.22 a fifth of the morning
    // has gone, so 1 - 2 * 0.2 gives 0.6; at 0.825 three quarters of the evening has gone, so 2 *
    // 0.75 - 1 gives 0.5.
    const Nilo::NightWindows usual{0.2f, 0.3f, 0.75f, 0.85f};
    // A morning window of no width leaves nothing to divide by. The factor must then stay a plain
    // 1, even at 0.45, well after both numbers.
    const Nilo::NightWindows sameMorning{0.3f, 0.3f, 0.75f, 0.85f};
    const FactorCase cases[] = {
        {"before the morning window", usual, 0.1f, 1},
        {"a fifth into it", usual, 0.22f, 0.6f},
        {"halfway through it", usual, 0.25f, 0},
        {"the day", usual, 0.4f, 0},
        {"the afternoon", usual, 0.6f, 0},
        {"halfway through the evening window", usual, 0.8f, 0},
        {"three quarters through it", usual, 0.825f, 0.5f},
        {"after it", usual, 0.9f, 1},
        {"equal morning numbers: full night early", sameMorning, 0.1f, 1},
        {"equal morning numbers: and late in the morning", sameMorning, 0.45f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.windows.Factor(c.t), c.factor, 1e-5f);
    }
}

struct ListenerCase {
    const char* name;
    bool cycleFirst;
    int hour;
    bool dayShown, nightShown;
};

TEST_F(DayNightTest, ARestylerShowsThePhaseOrKeepsItsLookUntilACycleComes) {
    const ListenerCase cases[] = {
        {"the cycle first, at night", true, 22, false, true},
        {"the cycle first, by day", true, 12, true, false},
        {"the restyler first: its look, then the night", false, 22, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the warning looked for below can only come from this case's
        // restyler.
        engine::LogCapture log;
        SetTime(c.hour, 0, 0);
        if (c.cycleFirst) MakeCycle();
        GameObject* day = GameObject::Create("Day");
        GameObject* night = GameObject::Create("Night");
        // Both objects start hidden, a look that neither phase gives. It shows whether the
        // restyler has acted yet.
        day->SetActive(false);
        night->SetActive(false);
        GameObject* holder = GameObject::Create("Holder");
        // The holder stays inactive until the component has its objects, so that switching it on
        // is what starts it, with the list already filled.
        holder->SetActive(false);
        auto* toggle = holder->AddComponent<Nilo::DayNightObject>();
        toggle->_Objs = {engine::Ref<GameObject>(day), engine::Ref<GameObject>(night)};
        holder->SetActive(true);
        if (!c.cycleFirst) {
            EXPECT_FALSE(day->activeSelf() || night->activeSelf()) << "the authored look";
            EXPECT_TRUE(log.Contains("has no cycle to follow yet", engine::LogLevel::Warning));
            // No step follows: a restyler that started without a cycle must take the phase as soon
            // as one is made.
            MakeCycle();
        }
        EXPECT_EQ(day->activeSelf(), c.dayShown);
        EXPECT_EQ(night->activeSelf(), c.nightShown);
        engine::Destroy(holder);
        // The third case needs a world without a cycle, so each case removes its own. Clearing the
        // pointer keeps the next pass from destroying the same one again.
        if (cycle) engine::Destroy(cycle->gameObject());
        cycle = nullptr;
        Step();
    }
}

TEST_F(DayNightTest, NightLightsFollowTheFactorAndWithoutACycleStayAsTheyAre) {
    auto* light = GameObject::Create("Light")->AddComponent<Nilo::NightLights>();
    light->_Light = light->gameObject()->AddComponent<engine::Light2D>();
    // 0.7 is neither of the two limits below, so a light that was touched without a cycle would
    // show it.
    light->_Light->intensity = 0.7f;
    // The limits belong to the ends of the factor, not to the smaller and larger value:
    // _MinIntensity holds at factor 0 and _MaxIntensity at factor 1. Here the light dims at night,
    // from 1 at noon to 0.5 at 23:00.
    light->_MinIntensity = 1;
    light->_MaxIntensity = 0.5f;
    Step();
    EXPECT_FLOAT_EQ(light->_Light->intensity, 0.7f);
    SetTime(23, 0, 0);
    MakeCycle();
    Step();
    EXPECT_FLOAT_EQ(light->_Light->intensity, 0.5f);
    SetTime(12, 0, 0);
    cycle->UpdateTime();
    // UpdateTime changes the phase and factor; the light takes its new intensity in the following
    // frame.
    Step();
    EXPECT_FLOAT_EQ(light->_Light->intensity, 1);
}

// A weather with no particles, allowed in these phases.
Nilo::Weather* MakeWeather(const std::string& name, Phase allowed, bool rain = false) {
    GameObject* object = GameObject::Create(name);
    Nilo::Weather* weather =
        rain ? object->AddComponent<Nilo::RainRainbowCombo>() : object->AddComponent<Nilo::Weather>();
    weather->_CycleToShow = allowed;
    // Weathers wait switched off, and the one that runs is switched on. The checks on activeSelf
    // rest on this start.
    object->SetActive(false);
    return weather;
}

// Phases combine as bits, so one value can allow several of them; DayNightCycle::Allows reads such
// a mask.
Phase Both(Phase a, Phase b) {
    return static_cast<Phase>(static_cast<int>(a) | static_cast<int>(b));
}

TEST_F(DayNightTest, WeathersTakeTurnsAllowedInThePhaseNeverTheSameTwiceInARow) {
    // A fixed seed makes the same choices on every run of the test.
    engine::Random::InitState(12345);
    SetTime(12, 0, 0);
    MakeCycle();
    auto* rotation = GameObject::Create("Weather")->AddComponent<Nilo::WeatherEffects>();
    // At noon the rotation may pick indices 0, 2 and 3. With three candidates a repeat is possible
    // by chance, which gives the check on neighbours its worth.
    rotation->_AllWeather = {
        engine::Ref<Nilo::Weather>(MakeWeather("Petals", Phase::Day)),
        engine::Ref<Nilo::Weather>(MakeWeather("Fireflies", Both(Phase::Sunset, Phase::Night))),
        engine::Ref<Nilo::Weather>(MakeWeather("Mist", Both(Phase::Day, Phase::Night))),
        engine::Ref<Nilo::Weather>(MakeWeather("Rain", Phase::Day))};
    Step();  // it starts the first
    std::vector<int> chosen;
    for (int run = 0; run < 12; ++run) {
        // The index is -1 when no weather runs, so this must hold before it is used as a
        // subscript.
        ASSERT_GE(rotation->index, 0);
        chosen.push_back(rotation->index);
        // Held by reference because the index may have moved to the next weather by the time this
        // one is checked for being off.
        Nilo::Weather& running = *rotation->_AllWeather[rotation->index];
        EXPECT_TRUE(running.gameObject()->activeSelf());
        EXPECT_TRUE(DayNightCycle::Allows(running._CycleToShow, Phase::Day)) << running.name();
        EXPECT_NE(running.name(), "Fireflies");
        host().StepSeconds(59, 0.5);
        EXPECT_TRUE(running.gameObject()->activeSelf()) << "60 s of weather";
        // 59 + 11.5 is 70.5 s, one half-second step past the 60 s of weather and 10 s of fading,
        // enough for the next one to be chosen.
        host().StepSeconds(11.5, 0.5);  // its end and the 10 s of fading
        EXPECT_FALSE(running.gameObject()->activeSelf());
    }
    for (std::size_t i = 1; i < chosen.size(); ++i) EXPECT_NE(chosen[i], chosen[i - 1]) << "run " << i;
}

TEST_F(DayNightTest, WithNothingAllowedTheRotationLooksAgainAMinuteLater) {
    engine::Random::InitState(7);
    SetTime(23, 0, 0);
    MakeCycle();
    auto* rotation = GameObject::Create("Weather")->AddComponent<Nilo::WeatherEffects>();
    Nilo::Weather* fireflies = MakeWeather("Fireflies", Phase::Night);
    rotation->_AllWeather = {engine::Ref<Nilo::Weather>(fireflies),
                             engine::Ref<Nilo::Weather>(MakeWeather("Petals", Phase::Day))};
    Step();
    ASSERT_EQ(rotation->index, 0);
    // Covers the 60 s run and the 10 s fade with a second to spare, so the rotation has already
    // looked for a successor.
    host().StepSeconds(71, 0.5);
    // Only the fireflies allow the night and they have just run: nothing now, and no endless search.
    EXPECT_EQ(rotation->index, -1);
    EXPECT_FALSE(fireflies->gameObject()->activeSelf());
    // Morning comes: the next look finds the petals.
    SetTime(9, 0, 0);
    cycle->UpdateTime();
    // The wait between looks is a minute, so 61 s is sure to contain one. Petals, at index 1, is
    // the weather that allows the day.
    host().StepSeconds(61, 0.5);
    EXPECT_EQ(rotation->index, 1);
}

TEST_F(DayNightTest, TheRainbowComesFiveToThirtySecondsIntoDaytimeRainAndNeverAtNight) {
    for (int hour : {12, 23}) {
        SCOPED_TRACE(hour);
        // Several seeds try different delays within the allowed range.
        for (int seed = 1; seed <= 4; ++seed) {
            engine::Random::InitState(seed);
            SetTime(hour, 0, 0);
            MakeCycle();
            // No rotation chooses this rain; the test starts it itself, so its phase mask is left
            // Undefined. The cast holds because the last argument makes a RainRainbowCombo.
            auto* rain = static_cast<Nilo::RainRainbowCombo*>(MakeWeather("Rain", Phase::Undefined, true));
            GameObject* rainbow = GameObject::Create("Rainbow");
            rainbow->SetActive(false);
            rain->_Rainbow = rainbow;
            rain->gameObject()->SetActive(true);
            rain->StartWeather(60, nullptr);
            // Negative stands for a rainbow not seen, which is what the night cases expect to find
            // at the end.
            double shownAt = -1;
            const double start = engine::Time::unscaledTime();
            // Stops a second before the rain's 60 s are up, so the search covers the rain and not
            // its end.
            while (engine::Time::unscaledTime() - start < 59) {
                host().Step(0.25);
                if (shownAt < 0 && rainbow->activeSelf()) shownAt = engine::Time::unscaledTime() - start;
            }
            if (hour == 12) {
                // The rainbow is looked for once per 0.25 s step, so the time noted can be up to a
                // step off; 0.3 allows for that.
                EXPECT_GE(shownAt, 5 - 0.3);
                EXPECT_LE(shownAt, 30 + 0.3);
            } else {
                EXPECT_LT(shownAt, 0);
            }
            // Takes the time from about 59 s to 61 s, past the end of the rain.
            host().StepSeconds(2, 0.25);
            EXPECT_FALSE(rainbow->activeSelf()) << "the rainbow goes with the rain";
            engine::Destroy(rain->gameObject());
            engine::Destroy(rainbow);
            engine::Destroy(cycle->gameObject());
            Step();
        }
    }
}

struct LookCase {
    int hour;
    Phase phase;
    bool toggledOn;   // a toggle shown at night only
    int spriteIndex;  // day, sunrise and sunset, night
};

TEST_F(DayNightTest, EachRestylerGivesItsObjectThePhasesLook) {
    // The rows must stay in the order sunrise, day, sunset, night: a row's position is also its
    // index into _Icons and _Colors in the checks below.
    const LookCase cases[] = {
        {6, Phase::Sunrise, false, 1},
        {12, Phase::Day, false, 0},
        {19, Phase::Sunset, false, 1},
        {23, Phase::Night, true, 2},
    };
    SetTime(12, 0, 0);
    MakeCycle();
    const std::array<engine::SpriteRef, 3> pictures{engine::Sprite::Make("day", {10, 10}),
                                                    engine::Sprite::Make("dusk", {10, 10}),
                                                    engine::Sprite::Make("night", {10, 10})};
    GameObject* holder = GameObject::Create("Restylers");
    holder->SetActive(false);
    GameObject* lamp = GameObject::Create("Lamp");
    auto* toggle = holder->AddComponent<Nilo::DayNightToggle>();
    toggle->_Obj = lamp;
    toggle->_ActiveNight = true;
    auto* sprite = holder->AddComponent<Nilo::DayNightSprite>();
    sprite->_IconImage = holder->AddComponent<engine::SpriteRenderer>();
    // DayNightSprite has three pictures, with sunrise and sunset sharing the middle one, while
    // DayNightUI has four, one for each phase. The same three sprites fill both.
    sprite->_Icons = pictures;
    auto* ui = engine::RectTransform::Create("Icon", nullptr)->gameObject();
    auto* icon = holder->AddComponent<Nilo::DayNightUI>();
    icon->_IconImage = ui->AddComponent<engine::Image>();
    icon->_Icons = {pictures[1], pictures[0], pictures[1], pictures[2]};
    auto* tinted = holder->AddComponent<Nilo::DayNightColorCycle>();
    // The tint works on the image whose picture DayNightUI swaps, so each must leave the other's
    // property alone.
    tinted->_Image = icon->_IconImage.get();
    tinted->_Colors = {engine::Color::FromBytes(255, 200, 150), engine::Color::white(),
                       engine::Color::FromBytes(255, 120, 160), engine::Color::FromBytes(40, 40, 120)};
    holder->SetActive(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour);
        SetTime(c.hour, 0, 0);
        // The looks are checked without a step, so the restylers have to change within this call.
        cycle->UpdateTime();
        ASSERT_EQ(cycle->_CurrentCycle, c.phase);
        EXPECT_EQ(lamp->activeSelf(), c.toggledOn);
        EXPECT_EQ(sprite->_IconImage->sprite, pictures[c.spriteIndex]);
        EXPECT_EQ(icon->_IconImage->sprite(), icon->_Icons[static_cast<int>(&c - cases)]);
        EXPECT_EQ(icon->_IconImage->color(), tinted->_Colors[static_cast<int>(&c - cases)]);
    }
    // Undefined changes nothing.
    toggle->SwapIcon(Phase::Undefined);
    // The last row was night, which left the lamp lit; treating Undefined as a phase other than
    // night would put it out.
    EXPECT_TRUE(lamp->activeSelf());
}

TEST_F(DayNightTest, ColoursAlphasAndPlacesFollowTheNightFactor) {
    auto* image = engine::RectTransform::Create("Glow", nullptr)->gameObject()->AddComponent<engine::Image>();
    auto* colour = image->gameObject()->AddComponent<Nilo::DayNightColorCustom>();
    colour->_DayColor = engine::Color(1, 1, 1, 1);
    colour->_NightColor = engine::Color(0, 0, 0.5f, 0.5f);
    GameObject* star = GameObject::Create("Star");
    auto* starSprite = star->AddComponent<engine::SpriteRenderer>();
    starSprite->color = engine::Color(1, 0.5f, 0.25f, 1);
    auto* alpha = star->AddComponent<Nilo::DayNightAlpha>();
    auto* mover = GameObject::Create("Boat")->AddComponent<Nilo::DayNightSplineMovement>();
    mover->_DayPos = {0, 0, 0};
    mover->_NightPos = {4, 2, 0};
    SetTime(19, 48, 0);  // 0.825: three quarters into the evening window, a factor of one half
    MakeCycle();
    Step();
    // Halfway between day and night: blue goes from 1 to 0.5 and so stands at 0.75, and alpha does
    // the same.
    EXPECT_NEAR(image->color().b, 0.75f, 1e-3f);
    EXPECT_NEAR(image->color().a, 0.75f, 1e-3f);
    EXPECT_NEAR(starSprite->color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(starSprite->color.g, 0.5f) << "the colour kept";
    // Half of the way from (0, 0) to (4, 2) is (2, 1).
    EXPECT_NEAR(mover->transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(mover->transform().position().y, 1, 1e-3f);
    (void)alpha;
}

}  // namespace
