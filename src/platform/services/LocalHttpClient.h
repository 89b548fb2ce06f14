#pragma once

#include "platform/services/HttpClient.h"

namespace engine::services {

// The real network, through the system layer's libcurl transfer.
class LocalHttpClient final : public HttpClient {
public:
    HttpCall Get(const std::string& url, double timeoutSeconds) override;
};

}  // namespace engine::services
