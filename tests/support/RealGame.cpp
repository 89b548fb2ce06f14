/*
 * Runs the whole game inside a test. Start resets the statics, configures storage, makes the host
 * and its UI driver and starts the game; the step and input methods then drive that host until
 * Quit takes it all down. Whether a host exists is what tells a running game from a stopped one:
 * host() and ui() throw without it, while the plain text readers return nothing. SpillingTexts
 * measures the glyphs of the drawn texts against their rectangles, and the free functions at the
 * end combine these steps into longer flows.
 */
#include "support/RealGame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "app/Config.h"
#include "app/Language.h"
#include "app/LocalizationManager.h"
#include "app/TransitionController.h"
#include "host/RunSetup.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Clock.h"
#include "support/DrawnTexts.h"
#include "support/EngineTest.h"
#include "support/GameStatics.h"
#include "support/Onboarded.h"

namespace testing_support {

namespace {

// A letter of a script that puts spaces between its words (lines break between words, not in
// them): the Latin, Greek, Cyrillic, Indic and like scripts, not CJK or Thai.
bool InWord(char32_t code) {
    if (code >= 0x0E00 && code < 0x0E80) return false;
    if (code >= 0x2E80) return false;
    if (code < 0x80) return std::isalnum(static_cast<unsigned char>(code)) != 0;
    // Codes from 0x80 to 0xBF, such as the no-break space, are not letters here, while é (0xE9)
    // is.
    return code >= 0xC0;
}

}  // namespace

RealGame::RealGame()
    : ownCloud_(std::make_unique<TempDir>("tambrel-game-cloud")), cloudDir_(ownCloud_->path()) {}

// ownCloud_ stays empty here: the folder belongs to the caller and must outlive this game.
RealGame::RealGame(const std::filesystem::path& sharedCloudDir) : cloudDir_(sharedCloudDir) {}

RealGame::~RealGame() {
    if (running()) Quit();
}

void RealGame::Start(int fps) {
    if (running()) Quit();
    // A new process: nothing of an earlier run is left in memory.
    ResetGameStatics();
    ResetSystemStatics();
    // The reset has just put the real clock back, so a fake clock chosen earlier is installed
    // again at each start.
    if (clock_) engine::Clock::SetSource(clock_);
    host::StorageOptions storage;
    storage.dataDir = dataDir().string();
    storage.cloudDir = cloudDir_.string();
    // A storage problem fails the test but does not stop the start.
    if (std::string problem = host::ConfigureRun(storage); !problem.empty()) ADD_FAILURE() << problem;
    host::ConnectAdNotices();
    host_ = std::make_unique<host::HeadlessHost>();
    ui_ = std::make_unique<UiDriver>(*host_);
    onboarded_.Reset();
    // Subscribed before StartGame, so that the first profile load already finds it in place.
    if (!meetOnboarding_) onboarded_ = PassOnboardingOnLoad();
    host::StartGame(fps, devTools_);
}

bool RealGame::StepToHub(double limitSeconds) {
    // Steps at the game's own target rate; the lower bound of 1 keeps a zero or negative rate from
    // giving an unusable frame length.
    const double frame = 1.0 / std::max(1, engine::Time::targetFrameRate());
    auto arrived = [] {
        if (engine::SceneManager::GetActiveScene().name() != Nilo::Config::Scenes::mapScene) return false;
        auto fader = Nilo::TransitionController::inst;
        // A missing controller or fade object counts as a cleared fade.
        return !fader || !fader->_Fade || !fader->_Fade->gameObject()->activeInHierarchy();
    };
    if (StepUntil(arrived, limitSeconds, frame)) return true;
    ADD_FAILURE() << "The hub was not reached in " << limitSeconds << " s; the active scene is "
                  << ActiveScene();
    return false;
}

void RealGame::StartToHub() {
    Start();
    // The result can be dropped because StepToHub has already recorded the failure; the test
    // itself runs on.
    StepToHub();
}

void RealGame::Quit() {
    if (!running()) return;
    onboarded_.Reset();
    host_->Quit();
    // The driver was built on the host, so it goes first.
    ui_.reset();
    host_.reset();
    host::FinishRun();
    ResetGameStatics();
    ResetSystemStatics();
}

void RealGame::SkipMapPresentations() {
    testing_support::SkipMapPresentations();
}

void RealGame::CloseWindow() {
    if (!running()) return;
    // A test that has already taken the focus away does not send the loss a second time.
    if (host_->engine().hasFocus()) host_->Focus(false);
    Quit();
}

void RealGame::Step(double seconds) {
    host().Step(seconds);
}
void RealGame::StepFrames(int frames, double seconds) {
    host().StepFrames(frames, seconds);
}
void RealGame::StepSeconds(double seconds, double frame) {
    host().StepSeconds(seconds, frame);
}
bool RealGame::StepUntil(const std::function<bool()>& done, double limitSeconds, double frame) {
    // With a limit of 1 second and frames of 0.25 this allows 5 steps. The condition is checked
    // once more after the last of them.
    const int limit = static_cast<int>(limitSeconds / frame) + 1;
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Step(frame);
    }
    return done();
}

void RealGame::Shot(std::string_view name) {
    if (const char* dir = std::getenv("TAMBREL_TEST_SHOTS"))
        host().RenderFrame().WritePng(std::string(dir) + "/" + std::string(name) + ".png");
}

void RealGame::Tap(engine::Vec2 at) {
    host().Tap(at);
}
void RealGame::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    host().Drag(from, to, steps);
}
bool RealGame::OpenClosetFromTheMap() {
    constexpr const char* kBuilding = "Map/MapCanvas/Closet/Building";
    // At most four drags, each moving the pointer 300 pixels left and 400 down, with half a second
    // after each for the map to move. The loop ends as soon as the building can be tapped.
    for (int drag = 0; drag < 4 && !ui().IsTappable(kBuilding); ++drag) {
        Drag({1000, 650}, {700, 250}, 10);
        StepSeconds(0.5);
    }
    if (!ui().Tap(kBuilding)) return false;
    StepSeconds(1);
    const engine::GameObject* closet = UiDriver::Find("HubCanvas/Screens/Closet");
    return closet && closet->activeInHierarchy();
}

void RealGame::LoseFocus() {
    host().Focus(false);
}
void RealGame::GainFocus() {
    host().Focus(true);
}

std::optional<engine::Vec2> RealGame::FindText(std::string_view text) const {
    if (!host_) return std::nullopt;
    return FindDrawnText(text);
}

bool RealGame::TapText(std::string_view text) {
    auto at = FindText(text);
    if (!at) return false;
    Tap(*at);
    return true;
}

std::vector<std::string> RealGame::VisibleTexts() const {
    std::vector<std::string> texts;
    if (!host_) return texts;
    ForEachDrawnText([&](const engine::Text& drawn, engine::Vec2) {
        if (std::string shown = ShownText(drawn); !shown.empty()) texts.push_back(shown);
    });
    return texts;
}

// The pointers refer to components of the live scene, so use them before stepping further or
// quitting.
std::vector<const engine::Text*> RealGame::DrawnTexts() const {
    std::vector<const engine::Text*> texts;
    if (!host_) return texts;
    ForEachDrawnText([&](const engine::Text& drawn, engine::Vec2) { texts.push_back(&drawn); });
    return texts;
}

std::vector<std::string> RealGame::SpillingTexts(std::string_view under) const {
    std::vector<std::string> found;
    const engine::GameObject* root = under.empty() ? nullptr : UiDriver::Find(under);
    // An unknown path gives an entry of its own, so a mistyped one cannot pass for "everything
    // fits".
    if (!under.empty() && !root) return {"nothing at " + std::string(under)};
    for (const engine::Text* text : DrawnTexts()) {
        const engine::GameObject* go = text->gameObject();
        bool inside = !root;
        // The climb starts at the text's own object, so a text placed at `under` itself is
        // included.
        for (const engine::GameObject* up = go; up && !inside; up = up->parent()) inside = up == root;
        if (!inside) continue;
        const auto* own = engine::RectTransform::Of(go);
        if (!own) continue;
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        // The letters that begin a line of their own in the text itself.
        std::vector<int> newLines;
        // Counts letters without the line breaks: "AB\nCD" records 2, the index of C. The test for
        // broken words relies on glyph indexes counting the same way.
        int index = 0;
        for (const auto& run : text->runs())
            for (char32_t c : run.text) {
                if (c == U'\n')
                    newLines.push_back(index);
                else
                    ++index;
            }
        auto wanted = [&](int at) {
            return std::find(newLines.begin(), newLines.end(), at) != newLines.end();
        };
        bool brokenWord = false;
        const engine::TextGlyph* previous = nullptr;
        for (const auto& glyph : text->glyphs()) {
            if (!glyph.visible || glyph.code == U' ') continue;
            // In "play" split as "pl" and "ay", l and a have indexes 1 and 2 on different lines,
            // which is a break. In "pl ay" the skipped space leaves a gap in the indexes, so a new
            // line there is fine.
            brokenWord = brokenWord ||
                         (previous && glyph.line != previous->line && glyph.index == previous->index + 1 &&
                          !wanted(glyph.index) && InWord(previous->code) && InWord(glyph.code));
            previous = &glyph;
            left = std::min(left, glyph.position.x);
            right = std::max(right, glyph.position.x + glyph.advance);
            bottom = std::min(bottom, glyph.position.y - glyph.descent);
            top = std::max(top, glyph.position.y + glyph.ascent);
        }
        // Without a visible letter there are no bounds to compare.
        if (!previous) continue;
        // Letters are measured in the text's rectangle; a button's rectangle is its parent's.
        const engine::Rect rect = own->rect();
        float minX = rect.x, maxX = rect.xMax();
        // Letters may overshoot by 2 units sideways and by 0.3 of the font size up or down, which
        // is 12 units at size 40.
        const float leeway = 2, lineLeeway = 0.3f * text->renderedFontSize();
        std::string where;
        const engine::GameObject* parent = go->parent();
        const auto* plate = parent ? engine::RectTransform::Of(parent) : nullptr;
        const auto* picture = parent ? parent->GetComponent<engine::Image>() : nullptr;
        // A button, or a name plate: a picture whose height one line of the text fills.
        const bool pill =
            plate && picture &&
            (parent->GetComponent<engine::Button>() ||
             (picture->sprite() && !text->wrapping() && rect.height >= 0.6f * plate->rect().height));
        if (pill) {
            // A pill's rounded ends are no place for letters.
            const engine::Rect outer = plate->rect();
            // Turns the parent's bounds into the text's own units. A plate from -100 to 100, 60
            // high, has ends of min(18, 30) = 18; with the text shifted by 10, letters may run
            // from -92 to 72. The limits only ever narrow the text's rectangle.
            const float shift = own->transform().localPosition.x;
            const float end = std::min(outer.height * 0.3f, outer.width * 0.15f);
            minX = std::max(minX, outer.x + end - shift);
            maxX = std::min(maxX, outer.xMax() - end - shift);
            where = parent->GetComponent<engine::Button>() ? " (button)" : " (plate)";
        }
        char line[200];
        // One description per text: sideways overrun comes first, then overrun up or down, then a
        // broken word.
        if (left < minX - leeway || right > maxX + leeway) {
            std::snprintf(line, sizeof line, " runs %.0f..%.0f across %.0f..%.0f%s", left, right, minX, maxX,
                          where.c_str());
            where = line;
        } else if (bottom < rect.y - lineLeeway || top > rect.yMax() + lineLeeway) {
            std::snprintf(line, sizeof line, " runs %.0f..%.0f up across %.0f..%.0f", bottom, top, rect.y,
                          rect.yMax());
            where = line;
        } else if (brokenWord) {
            where = " breaks a word across lines";
        } else {
            continue;
        }
        std::string path = go->name;
        for (const engine::GameObject* up = go->parent(); up; up = up->parent()) path = up->name + "/" + path;
        found.push_back(path + " \"" + ShownText(*text) + "\"" + where);
    }
    return found;
}

std::string RealGame::VisibleTextList() const {
    std::string out = "drawn texts:";
    for (const auto& text : VisibleTexts()) out += " \"" + text + "\"";
    return out;
}

std::string RealGame::ActiveScene() const {
    return host_ ? engine::SceneManager::GetActiveScene().name() : std::string();
}

engine::FakeClock& RealGame::UseFakeClock() {
    // Later calls return the same clock, so the time a test has set on it is kept.
    if (!clock_) clock_ = std::make_shared<engine::FakeClock>();
    engine::Clock::SetSource(clock_);
    return *clock_;
}

host::HeadlessHost& RealGame::host() {
    if (!host_) throw std::logic_error("the game is not running: call Start first");
    return *host_;
}

UiDriver& RealGame::ui() {
    if (!ui_) throw std::logic_error("the game is not running: call Start first");
    return *ui_;
}

void ForgetThePlayer(RealGame& game) {
    // Quitting comes first because the end of a run writes the preferences, which would otherwise
    // land in the emptied folders. The folders themselves stay. A shared cloud folder is emptied
    // for the other game too.
    if (game.running()) game.Quit();
    for (const auto& folder : {game.dataDir(), game.cloudDir()})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove_all(entry);
}

void InEachLanguage(RealGame& game, double settle, const std::function<void()>& check,
                    const std::function<void()>& before) {
    for (const auto& member : engine::EnumNames<Nilo::Language>::Members()) {
        if (member.value == Nilo::Language::undefined) continue;
        SCOPED_TRACE(member.name);
        if (before) before();
        // Looked up after `before`, which may have restarted the game and replaced the manager.
        auto manager = Nilo::LocalizationManager::Instance();
        // A failed assertion returns from this function, so the remaining languages are not run.
        ASSERT_TRUE(manager && manager->SelectLanguage(member.name));
        game.StepSeconds(settle);
        check();
    }
}

void NewPlayerOnTheHub(RealGame& game) {
    ForgetThePlayer(game);
    game.StartToHub();
    // Comes after the hub is reached, when the map and the profile it changes are there.
    game.SkipMapPresentations();
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += "\n  " + line;
    return out;
}

std::optional<float> TitleOffRibbon(const engine::GameObject& frame) {
    // The frame picture's ribbon: its middle lies this far below the top edge.
    constexpr float kRibbonBelowTop = 113;
    const engine::GameObject* title = frame.Find("Title");
    const auto* own = engine::RectTransform::Of(&frame);
    if (!title || !own) return std::nullopt;
    const engine::GameObject* plate = frame.Find("TitlePlate");
    // Without a plate, a frame whose top edge is at 400 has its ribbon at 287, so a title at 290
    // gives 3. Positive means above the ribbon, negative below.
    const float ribbon =
        plate ? engine::RectTransform::Of(plate)->anchoredPosition().y : own->rect().yMax() - kRibbonBelowTop;
    return engine::RectTransform::Of(title)->anchoredPosition().y - ribbon;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    // An inner left edge at 9.6 still fits an outer one at 10, but 9.4 does not.
    constexpr float kLeeway = 0.5f;
    return inner.xMin() >= outer.xMin() - kLeeway && inner.xMax() <= outer.xMax() + kLeeway &&
           inner.yMin() >= outer.yMin() - kLeeway && inner.yMax() <= outer.yMax() + kLeeway;
}

RealGameTest::~RealGameTest() {
    // The game member is still alive in this body, so its log can be read; it quits afterwards,
    // when the members are destroyed.
    if (HasFailure())
        for (auto& line : game.log().Lines()) std::fprintf(stderr, "  log: %s\n", line.text.c_str());
}

}  // namespace testing_support
