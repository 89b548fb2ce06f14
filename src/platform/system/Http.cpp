/*
 * Runs each GET on a thread of its own with libcurl and hands the result to a completion there.
 * Get creates one State shared by the caller's Request, the worker list and the thread: aborted
 * travels from the caller to the transfer, finished from the thread to the list. Starting a GET
 * also joins workers that have finished, so ended threads pile up only until the next start, and
 * AbortAllAndWait stops and joins those still listed.
 */
#include "platform/system/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <list>
#include <mutex>
#include <thread>

namespace engine {

// Shared ownership lets a Request be dropped early or aborted late without touching freed memory.
// The flags are atomic because different threads set and read them without a lock.
struct Http::Request::State {
    std::atomic<bool> aborted{false};
    std::atomic<bool> finished{false};
};

void Http::Request::Abort() {
    // A default-constructed Request has no state, so aborting it does nothing.
    if (state_) state_->aborted = true;
}

namespace {

// Every worker is joined: a transfer never outlives the program's statics.
class Workers {
public:
    ~Workers() { AbortAllAndWait(); }

    void Start(std::shared_ptr<Http::Request::State> state, std::function<void()> work) {
        std::lock_guard lock(mutex_);
        Reap();
        running_.push_back({std::move(state), std::thread(std::move(work))});
    }

    void AbortAllAndWait() {
        std::list<Worker> all;
        {
            // The list is taken out under the lock but joined without it. A completion that calls
            // Get needs this mutex, and joining its thread while holding the lock would deadlock.
            std::lock_guard lock(mutex_);
            all.swap(running_);
        }
        // All are told to stop before the first join, so the waits overlap instead of adding up.
        for (auto& w : all) w.state->aborted = true;
        for (auto& w : all) w.thread.join();
    }

private:
    struct Worker {
        std::shared_ptr<Http::Request::State> state;
        std::thread thread;
    };
    void Reap() {
        for (auto it = running_.begin(); it != running_.end();) {
            // Only threads that set finished are joined, so Start does not wait for a transfer
            // while it holds the lock.
            if (it->state->finished) {
                it->thread.join();
                it = running_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::mutex mutex_;
    std::list<Worker> running_;
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

bool IsWebAddress(const std::string& url) {
    auto lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

struct Transfer {
    Http::Request::State* state;
    std::string body;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // libcurl delivers a body in pieces, so the total is checked before each append and the stored
    // body never exceeds the limit.
    if (t.body.size() + bytes > Http::kMaxBodyBytes) {
        t.tooLarge = true;
        return 0;  // libcurl stops with a write error
    }
    t.body.append(data, bytes);
    return bytes;
}

// A nonzero result makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK. An abort
// therefore takes effect at the next progress call, not at once.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->state->aborted ? 1 : 0;
}

HttpResponse Perform(const std::string& url, double timeoutSeconds, Http::Request::State& state) {
    HttpResponse response;
    if (!IsWebAddress(url)) {
        response.failure = HttpFailure::BadUrl;
        response.error = "not an http or https address";
        return response;
    }
    static std::once_flag curlReady;
    // Workers may get here at the same time; call_once makes the later ones wait until the global
    // setup is done.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CURL* curl = curl_easy_init();
    if (!curl) {
        response.failure = HttpFailure::Network;
        response.error = "libcurl could not start a transfer";
        return response;
    }
    Transfer transfer{&state, {}, false};
    char errorText[CURL_ERROR_SIZE] = {0};
    // libcurl reads a timeout of 0 as no timeout, so the value is kept at 1 or more: 0.0004
    // seconds is cut to 0 ms and raised to 1.
    const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for timeouts, which does not work well in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tambrel");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the progress function only with this set to 0; without it Abort would not stop
    // a running transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    // An abort that arrived before this point skips the network and is reported like one made
    // during the transfer.
    const CURLcode code = state.aborted ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(transfer.body);
    } else {
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        // Checked first because libcurl reports the refused piece as a plain write error, which
        // would otherwise end up as Network.
        if (transfer.tooLarge)
            response.failure = HttpFailure::TooLarge;
        else if (code == CURLE_ABORTED_BY_CALLBACK)
            response.failure = HttpFailure::Aborted;
        else if (code == CURLE_OPERATION_TIMEDOUT)
            response.failure = HttpFailure::Timeout;
        else if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT)
            response.failure = HttpFailure::BadUrl;
        else
            response.failure = HttpFailure::Network;
    }
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace

Http::Request Http::Get(std::string url, double timeoutSeconds, Completion onFinished) {
    auto state = std::make_shared<Request::State>();
    TheWorkers().Start(state, [state, url = std::move(url), timeoutSeconds, done = std::move(onFinished)] {
        HttpResponse response = Perform(url, timeoutSeconds, *state);
        if (done) done(std::move(response));
        // Set only after the completion has returned. A completion may itself call Get, and with
        // the flag already set Reap would try to join the thread it is running on.
        state->finished = true;
    });
    return Request(state);
}

void Http::AbortAllAndWait() {
    TheWorkers().AbortAllAndWait();
}

}  // namespace engine
