#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/FakeScript.h"
#include "platform/services/HttpClient.h"

namespace engine::services {

// HTTP for tests: answers from `responses` by address (an unknown address fails as a network
// error), when the script's "Get" reply says; Abort before that answers Aborted.
class FakeHttpClient final : public HttpClient {
public:
    FakeScript script;
    std::map<std::string, HttpResponse> responses;
    std::vector<std::string> requested;
    std::vector<double> timeouts;

    HttpCall Get(const std::string& url, double timeoutSeconds) override;
};

}  // namespace engine::services
