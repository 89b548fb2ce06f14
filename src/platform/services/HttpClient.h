#pragma once

#include <functional>
#include <string>

#include "platform/engine/Task.h"
#include "platform/system/Http.h"

namespace engine::services {

// A GET in flight: its task always finishes with a response on the main thread (a failed
// transfer is a response whose failure says why), and Abort ends it early with
// HttpFailure::Aborted.
struct HttpCall {
    Task<HttpResponse> task;
    std::function<void()> abort;

    void Abort() const {
        if (abort) abort();
    }
};

// HTTP GET for game code (the dictionary look-up), with a time-out in seconds. Main thread.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpCall Get(const std::string& url, double timeoutSeconds) = 0;
};

}  // namespace engine::services
