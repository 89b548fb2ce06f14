#pragma once

#include <stdexcept>
#include <string>

namespace engine::services {

enum class BackendErrorKind {
    NotInitialized = 1,        // a call before the services were initialized
    Request = 2,               // the request failed (network, service down, unreadable answer)
    Authentication = 3,        // sign-in refused, no player signed in, bad credentials
    AccountAlreadyLinked = 4,  // the social identity belongs to another account
    IdentityNotLinked = 5,     // unlink of an identity the account does not have
    CloudValidation = 6,       // cloud save: a bad key or value
    CloudRateLimited = 7,      // cloud save: too many requests
    CloudSave = 8,             // cloud save: any other cloud-save failure
};

// The error a back-end task fails with. The three cloud-save kinds are told apart from every
// other failure by IsCloudSaveError; code() is the number the game writes to its log.
class BackendError : public std::runtime_error {
public:
    BackendError(BackendErrorKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}

    BackendErrorKind kind() const { return kind_; }
    int code() const { return static_cast<int>(kind_); }
    bool IsCloudSaveError() const {
        return kind_ == BackendErrorKind::CloudValidation || kind_ == BackendErrorKind::CloudRateLimited ||
               kind_ == BackendErrorKind::CloudSave;
    }
    bool IsAuthenticationError() const {
        return kind_ == BackendErrorKind::Authentication || kind_ == BackendErrorKind::AccountAlreadyLinked ||
               kind_ == BackendErrorKind::IdentityNotLinked;
    }

private:
    BackendErrorKind kind_;
};

}  // namespace engine::services
