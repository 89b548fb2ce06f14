#pragma once

#include <stdexcept>
#include <string>

namespace engine::services {

// A platform service that could not do what was asked (review flow unavailable, share sheet or
// screen capture failed, social login SDK error). The back end has its own BackendError.
class ServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::services
