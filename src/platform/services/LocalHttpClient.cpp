#include "platform/services/LocalHttpClient.h"

#include "platform/engine/MainThread.h"
#include "platform/services/LocalDictionary.h"
#include "platform/system/Assets.h"

namespace engine::services {

LocalHttpClient::LocalHttpClient() : LocalHttpClient(Assets::Path("wordgames/dictionary/entries.tsv")) {}

LocalHttpClient::LocalHttpClient(std::filesystem::path dictionaryData)
    : dictionary_(std::make_shared<LocalDictionary>(std::move(dictionaryData))) {}

LocalHttpClient::~LocalHttpClient() = default;

HttpCall LocalHttpClient::Get(const std::string& url, double timeoutSeconds) {
    TaskSource<HttpResponse> source;
    Task<HttpResponse> task = source.GetTask();
    if (LocalDictionary::Serves(url)) {
        // Answered on a later turn of the main thread, as a transfer would be; an abort first wins.
        MainThread::Post([source, url, weak = std::weak_ptr<LocalDictionary>(dictionary_)]() mutable {
            if (source.IsAnswered()) return;
            auto dictionary = weak.lock();
            if (!dictionary) {
                source.SetResult(HttpResponse{0, "", HttpFailure::Aborted, "the client is gone"});
                return;
            }
            source.SetResult(dictionary->Answer(url));
        });
        return {std::move(task), [source]() mutable {
                    source.SetResult(HttpResponse{0, "", HttpFailure::Aborted, "aborted"});
                }};
    }
    // The completion runs on the transfer's thread; the source takes the answer to the main thread.
    Http::Request request = Http::Get(url, timeoutSeconds, [source](HttpResponse response) mutable {
        source.SetResult(std::move(response));
    });
    return {std::move(task), [request]() mutable { request.Abort(); }};
}

}  // namespace engine::services
