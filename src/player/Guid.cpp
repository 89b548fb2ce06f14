/*
 * Makes, prints and reads 128-bit ids. New ids come through one shared source, held in a
 * function-local static that starts as the random generator here; SetSource and ResetSource swap
 * it, and NewGuid calls whichever is installed at that moment. Printing and parsing walk the bytes
 * in the same order, so a printed id parses back to an equal one.
 */
#include "player/Guid.h"

#include <random>

#include "platform/system/Log.h"

namespace Nilo {
namespace {

Guid RandomGuid() {
    // Seeded once, on the first call; later calls only advance the same generator.
    static std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    Guid::Bytes bytes;
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        std::uint64_t word = generator();
        // Shifting takes the low byte first, whatever the byte order of the machine.
        for (std::size_t k = 0; k < 8; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    // The low four bits stay random: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

Guid::Source& InstalledSource() {
    static Guid::Source source = RandomGuid;
    return source;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Guid Guid::NewGuid() {
    return InstalledSource()();
}

void Guid::SetSource(Source source) {
    if (!source) {
        engine::Log::Warning("Guid::SetSource was given no source; keeping the current one");
        return;
    }
    InstalledSource() = std::move(source);
}

void Guid::ResetSource() {
    InstalledSource() = RandomGuid;
}

std::string Guid::ToString() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[bytes_[i] >> 4];
        text += digits[bytes_[i] & 0x0F];
    }
    return text;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    // The size test comes first because front() and back() need a non-empty text.
    if (text.size() >= 2 &&
        ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        text = text.substr(1, text.size() - 2);
    const bool dashed = text.size() == 36;
    if (!dashed && text.size() != 32) return std::nullopt;
    Bytes bytes{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The test itself steps over the dash. Without dashes it stops before pos++, so pos then
        // moves by digits only.
        if (dashed && (i == 4 || i == 6 || i == 8 || i == 10) && text[pos++] != '-') return std::nullopt;
        const int high = HexValue(text[pos++]);
        const int low = HexValue(text[pos++]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return Guid(bytes);
}

}  // namespace Nilo
