/*
 * Looks up the response when Get is called and lets the script decide when it settles the task.
 * The timeout is recorded but not enforced.
 */
#include "platform/services/FakeHttpClient.h"

namespace engine::services {

HttpCall FakeHttpClient::Get(const std::string& url, double timeoutSeconds) {
    requested.push_back(url);
    timeouts.push_back(timeoutSeconds);
    HttpResponse response;
    if (auto it = responses.find(url); it != responses.end()) {
        response = it->second;
    } else {
        response.failure = HttpFailure::Network;
        response.error = "no answer is scripted for " + url;
    }
    TaskSource<HttpResponse> source;
    Task<HttpResponse> task = source.GetTask();
    // A scripted error ends the task with an exception, unlike a failure in the response, which
    // arrives as a normal result. With an AtOnce reply the task is settled before Get returns, so
    // a later abort changes nothing.
    const Reply reply = script.Take("Get");
    script.Schedule(reply, [source, response, error = reply.error]() mutable {
        // Answers after an abort are dropped by the source: it takes the first one only.
        if (error)
            source.SetException(error);
        else
            source.SetResult(response);
    });
    return {std::move(task), [source]() mutable {
                source.SetResult(HttpResponse{0, "", HttpFailure::Aborted, "aborted"});
            }};
}

}  // namespace engine::services
