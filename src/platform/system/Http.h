#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// Why a GET produced no answer from the server. An answer with any status code is not a failure.
enum class HttpFailure {
    None,
    Timeout,
    Aborted,
    Network,   // name lookup, connection, TLS or transfer error
    BadUrl,    // not an http or https address
    TooLarge,  // the body went past the size limit
};

struct HttpResponse {
    int status = 0;  // 0 when there was no answer
    std::string body;
    HttpFailure failure = HttpFailure::None;
    std::string error;  // what went wrong, for the log

    bool answered() const { return failure == HttpFailure::None; }
    bool ok() const { return answered() && status >= 200 && status < 300; }
};

// One HTTP GET on a worker thread (libcurl easy interface). This layer has no main thread: the
// completion runs on the worker, and the services layer turns it into a task that finishes on the
// main thread.
class Http {
public:
    static constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

    class Request {
    public:
        Request() = default;
        // Stops the transfer; the completion still runs once, with HttpFailure::Aborted.
        void Abort();
        bool valid() const { return static_cast<bool>(state_); }

        struct State;  // shared with the transfer's thread

    private:
        explicit Request(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
        friend class Http;
    };

    using Completion = std::function<void(HttpResponse)>;

    // Starts the GET. `onFinished` runs exactly once, on the worker thread, with the answer or the
    // failure. Redirects are followed only to http and https addresses.
    static Request Get(std::string url, double timeoutSeconds, Completion onFinished);

    // Aborts every running transfer and waits for the workers (at exit; tests).
    static void AbortAllAndWait();
};

}  // namespace engine
