/*
 * Registers a log sink while enabled and appends each line, with its call stack, to one text
 * buffer. Logging threads and readers share that buffer under the mutex.
 */
#include "app/Logs.h"

#include "platform/services/Clipboard.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/CallStack.h"
#include "platform/system/Log.h"

namespace Nilo {

namespace {
const char* TypeName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info:
            return "Log";
        case engine::LogLevel::Warning:
            return "Warning";
        case engine::LogLevel::Error:
            return "Error";
    }
    return "Log";
}
}  // namespace

void Logs::OnEnable() {
    sink_ = engine::Log::AddSink([this](const engine::LogLine& line) {
        // A log line carries no trace of its own: the calls that logged it stand for one.
        const std::string trace = engine::CallStack(1);
        Add("[" + std::string(TypeName(line.level)) + "] " + line.text + "\n" +
            (trace.empty() ? "Stack Trace: None\n\n" : "Stack Trace:\n" + trace + "\n\n"));
    });
}

void Logs::OnDisable() {
    if (sink_ >= 0) engine::Log::RemoveSink(sink_);
    // -1 means no sink is registered, so a second disable removes nothing.
    sink_ = -1;
}

void Logs::Add(const std::string& entry) {
    std::lock_guard lock(mutex_);
    text_ += entry;
    if (text_.size() <= maxCharacters) return;
    // The limit counts bytes. With a limit of 10 and 12 bytes stored, cut starts at 2 and moves
    // past UTF-8 continuation bytes, so slightly less than the limit may remain.
    std::size_t cut = text_.size() - maxCharacters;
    while (cut < text_.size() && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80)
        ++cut;  // whole characters
    text_.erase(0, cut);
}

std::string Logs::Collected() const {
    std::lock_guard lock(mutex_);
    return text_;
}

void Logs::CopyToClipboard() const {
    // Collected returns a copy, so the lock is already released during the clipboard call.
    engine::services::ServiceDoors::clipboard().SetText(Collected());
}

}  // namespace Nilo
