#include "platform/services/LocalHttpClient.h"

namespace engine::services {

HttpCall LocalHttpClient::Get(const std::string& url, double timeoutSeconds) {
    TaskSource<HttpResponse> source;
    Task<HttpResponse> task = source.GetTask();
    // The completion runs on the transfer's thread; the source takes the answer to the main thread.
    Http::Request request = Http::Get(url, timeoutSeconds, [source](HttpResponse response) mutable {
        source.SetResult(std::move(response));
    });
    return {std::move(task), [request]() mutable { request.Abort(); }};
}

}  // namespace engine::services
