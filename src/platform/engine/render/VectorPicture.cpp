/*
 * Reads an SVG's size from its text and draws it through SDL_image at the size asked for. Parse
 * finds the root's size, decides once whether the picture may be cut into bands, and proves with a
 * tiny drawing that it can be drawn. Rasterize turns a scale into pixels and picks between one
 * drawing of the whole and DrawInBands, which rewrites the root tag for each band and stacks the
 * results. Both ways end in DrawText. Nothing changes the picture after Parse, so the band threads
 * read its text without a lock.
 */
#include "platform/engine/render/VectorPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace engine {
namespace {

// The value of `name="..."` (or '...') inside one tag, or nullopt.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    // The name may also turn up inside another name or a value, so a match counts only with a
    // space before it and '=' after it. Looking for "width" thus passes over "stroke-width".
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (!starts || p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
        std::size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(p + 1, end - p - 1);
    }
    return std::nullopt;
}

// A length in pixels: a plain number or one in "px". Other units and percentages give nullopt.
std::optional<float> Length(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written as !(value > 0) so that NaN is turned away along with zero and negative lengths.
    if (ec != std::errc() || !(value > 0)) return std::nullopt;
    // What the number leaves over is the unit: "24px" gives 24, while "24pt" and "100%" give
    // nullopt.
    std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return value;
}

// The view box "minX minY width height", of a positive size.
std::optional<Rect> ViewBox(std::string_view text) {
    // Spaces and commas both part the numbers, so "0 0 24 24" and "0,0,24,24" read alike. Text
    // after the fourth number is ignored.
    float v[4];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (float& x : v) {
        while (p < end && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
        auto [next, ec] = std::from_chars(p, end, x);
        if (ec != std::errc()) return std::nullopt;
        p = next;
    }
    if (!(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    return Rect{v[0], v[1], v[2], v[3]};
}

// Width and height count only as a pair; if either is absent or not in pixels, the view box gives
// both. A root with width="100%" and viewBox="0 0 24 24" is 24 x 24.
std::optional<Vec2> RootSize(std::string_view text) {
    std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view tag = text.substr(open + 4, close - open - 4);
    auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
    std::optional<float> width = w ? Length(*w) : std::nullopt, height = h ? Length(*h) : std::nullopt;
    if (width && height) return Vec2{*width, *height};
    auto box = Attribute(tag, "viewBox");
    auto view = box ? ViewBox(*box) : std::nullopt;
    return view ? std::optional<Vec2>(Vec2{view->width, view->height}) : std::nullopt;
}

// The root tag's attributes but these, which a band of the picture sets anew.
std::string AttributesForBands(std::string_view tag) {
    // Copies whole name="value" pieces, quotes included, and stops at the first piece that is not
    // of that form, such as a closing slash.
    std::string kept;
    std::size_t at = 0;
    while (at < tag.size()) {
        while (at < tag.size() && std::isspace(static_cast<unsigned char>(tag[at]))) ++at;
        std::size_t eq = tag.find('=', at);
        if (eq == std::string_view::npos) break;
        std::size_t quote = eq + 1;
        while (quote < tag.size() && std::isspace(static_cast<unsigned char>(tag[quote]))) ++quote;
        if (quote >= tag.size() || (tag[quote] != '"' && tag[quote] != '\'')) break;
        std::size_t end = tag.find(tag[quote], quote + 1);
        if (end == std::string_view::npos) break;
        std::string_view name = tag.substr(at, eq - at);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
        if (name != "width" && name != "height" && name != "viewBox" && name != "preserveAspectRatio") {
            kept += ' ';
            kept += tag.substr(at, end + 1 - at);
        }
        at = end + 1;
    }
    return kept;
}

// Whether bands of the picture, each drawn with its own view box, add up to the whole: nothing may
// be measured against the view box itself (percentages of it, user-space gradients). Gradients'
// own percentages are of the shape they fill.
bool DrawsInBands(std::string_view text) {
    if (text.find("userSpaceOnUse") != std::string_view::npos) return false;
    for (std::size_t pct = text.find('%'); pct != std::string_view::npos; pct = text.find('%', pct + 1)) {
        // The nearest '<' before the percent sign starts the tag it belongs to: offset="50%" in a
        // <stop> passes, width="100%" in a <rect> does not.
        std::size_t open = text.rfind('<', pct);
        if (open == std::string_view::npos) return false;
        std::string_view tag = text.substr(open + 1, pct - open);
        if (!tag.starts_with("linearGradient") && !tag.starts_with("radialGradient") &&
            !tag.starts_with("stop"))
            return false;
    }
    return true;
}

// to_chars ignores the locale, so the decimal point stays a '.' as SVG needs.
std::string Number(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Pictures of more pixels than this are drawn in bands, side by side on threads.
constexpr int kBandedPixels = 512 * 1024;
constexpr int kMostBands = 8;

}  // namespace

std::shared_ptr<const VectorPicture> VectorPicture::Parse(std::string text, std::string* error) {
    auto fail = [error](std::string why) -> std::shared_ptr<const VectorPicture> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    auto picture = std::make_shared<VectorPicture>();
    // The text moves in first because the views taken below point into the picture's own copy.
    picture->text_ = std::move(text);
    std::optional<Vec2> size = RootSize(picture->text_);
    if (!size) return fail("its <svg> root gives no width and height in pixels, nor a view box");
    picture->size_ = *size;
    if (std::size_t open = picture->text_.find("<svg"), close = picture->text_.find('>', open);
        open != std::string::npos && close != std::string::npos) {
        std::string_view tag = std::string_view(picture->text_).substr(open + 4, close - open - 4);
        auto box = Attribute(tag, "viewBox");
        auto view = box ? ViewBox(*box) : std::nullopt;
        // Only a view box of the picture's own shape: then a band's box is a plain slice of it.
        if (view && !tag.ends_with("/") &&
            std::fabs(view->width / view->height - size->x / size->y) < 1e-3f &&
            DrawsInBands(picture->text_)) {
            picture->banded_ = true;
            picture->viewBox_ = *view;
            picture->rootAttributes_ = AttributesForBands(tag);
            picture->rootOpen_ = open;
            picture->rootClose_ = close;
        }
    }
    // A tiny drawing proves that SDL_image reads it, at next to no cost.
    float probe = 4.0f / std::max(size->x, size->y);
    // A 200 x 100 picture is probed at about 4 x 2 pixels. SDL_image's error is read straight
    // after the failed drawing, before another call can replace it.
    if (picture
            ->Draw(std::max(1, static_cast<int>(std::ceil(size->x * probe))),
                   std::max(1, static_cast<int>(std::ceil(size->y * probe))))
            .empty())
        return fail(IMG_GetError());
    return picture;
}

Bitmap VectorPicture::Rasterize(float scale) const {
    if (!(scale > 0)) return {};
    // Sides round up so that no part pixel is lost, but the 0.01 keeps float noise from adding
    // one: 100.004 gives 100, and 100.5 gives 101.
    int w = std::max(1, static_cast<int>(std::ceil(size_.x * scale - 0.01f)));
    int h = std::max(1, static_cast<int>(std::ceil(size_.y * scale - 0.01f)));
    // The product is taken in 64 bits, as two large sides could overflow an int. A 1024 x 512
    // drawing just reaches the limit and goes in bands.
    if (!banded_ || static_cast<long long>(w) * h < kBandedPixels) return Draw(w, h);
    return DrawInBands(w, h);
}

// Needs banded_, since the view box and root offsets are set only then. The scale is in pixels per
// view box unit: a 100 x 50 picture with a 200 x 100 view box, drawn at 1600 x 800, has 16 pixels
// to each of its own and so 8 to a unit.
Bitmap VectorPicture::DrawInBands(int width, int height) const {
    // SDL_image draws the whole picture at the largest scale that fits width x height.
    const float pixelsPerUnit =
        std::min(static_cast<float>(width) / size_.x, static_cast<float>(height) / size_.y) * size_.x /
        viewBox_.width;
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
    const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostBands);
    // Rounded up so that the bands cover every row: 1001 rows in 8 bands make seven of 126 and a
    // last one of 119.
    const int rowsPerBand = (height + bands - 1) / bands;
    std::vector<Bitmap> drawn(static_cast<std::size_t>(bands));
    auto drawBand = [&](int band) {
        const int top = band * rowsPerBand, rows = std::min(rowsPerBand, height - top);
        // Rounding up can use up the rows early: 10 rows in 8 bands go 2 at a time, and bands 5 to
        // 7 get none.
        if (rows <= 0) return;
        // The new tag is left open here because the text from rootClose_ on begins with the '>'
        // that ends it. At 8 pixels a unit, a band starting at row 126 has its view box moved down
        // by 15.75 units.
        std::string text = text_.substr(0, rootOpen_) + "<svg" + rootAttributes_ + " width=\"" +
                           std::to_string(width) + "\" height=\"" + std::to_string(rows) + "\" viewBox=\"" +
                           Number(viewBox_.x) + " " +
                           Number(viewBox_.y + static_cast<float>(top) / pixelsPerUnit) + " " +
                           Number(static_cast<float>(width) / pixelsPerUnit) + " " +
                           Number(static_cast<float>(rows) / pixelsPerUnit) +
                           "\" preserveAspectRatio=\"none\"" + text_.substr(rootClose_);
        // Each band writes only its own slot of a vector sized beforehand, so the threads need no
        // lock.
        drawn[static_cast<std::size_t>(band)] = DrawText(text, width, rows);
    };
    std::vector<std::thread> threads;
    for (int band = 1; band < bands; ++band) threads.emplace_back(drawBand, band);
    // The calling thread draws the first band itself. The joins must come before the slots are
    // read and before the locals that drawBand refers to go away.
    drawBand(0);
    for (auto& thread : threads) thread.join();

    Bitmap whole(width, height);
    for (int band = 0; band < bands; ++band) {
        const Bitmap& part = drawn[static_cast<std::size_t>(band)];
        const int top = band * rowsPerBand, rows = std::min(rowsPerBand, height - top);
        if (rows <= 0) continue;
        // A failed band is empty and so has the wrong size; the whole is then drawn in one piece
        // instead.
        if (part.width() != width || part.height() != rows) return Draw(width, height);  // a band failed
        // One block copy per band, which relies on bitmaps of equal width having equal pitch.
        std::memcpy(whole.data() + static_cast<std::size_t>(top) * whole.pitch(), part.data(),
                    static_cast<std::size_t>(rows) * part.pitch());
    }
    return whole;
}

Bitmap VectorPicture::Draw(int width, int height) const {
    return DrawText(text_, width, height);
}

Bitmap VectorPicture::DrawText(const std::string& text, int width, int height) {
    // SDL reads the string in place without copying it, so `text` must outlive the stream.
    SDL_RWops* in = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!in) return {};
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(in, width, height);
    // The SVG loader leaves the stream open, so it is closed here whether or not the drawing
    // worked.
    SDL_RWclose(in);
    if (!drawn) return {};
    return Bitmap::TakeSurface(drawn);
}

}  // namespace engine
