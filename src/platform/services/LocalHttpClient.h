#pragma once

#include <filesystem>
#include <memory>

#include "platform/services/HttpClient.h"

namespace engine::services {

class LocalDictionary;

// The real network, through the system layer's libcurl transfer. The dictionary's reserved host
// (LocalDictionary::Host) is answered in-process instead, later on the main thread.
class LocalHttpClient final : public HttpClient {
public:
    LocalHttpClient();
    explicit LocalHttpClient(std::filesystem::path dictionaryData);
    ~LocalHttpClient() override;

    HttpCall Get(const std::string& url, double timeoutSeconds) override;

private:
    std::shared_ptr<LocalDictionary> dictionary_;
};

}  // namespace engine::services
