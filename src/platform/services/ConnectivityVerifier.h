#pragma once

namespace engine::services {

// The verifier's five states; only NetVerified counts as a connection.
enum class ConnectivityStatus {
    Offline = 0,
    PendingVerification = 1,
    Error = 2,
    Mismatch = 3,
    NetVerified = 4
};

// Tells whether the device has a verified internet connection at this moment. Main thread.
class ConnectivityVerifier {
public:
    virtual ~ConnectivityVerifier() = default;
    virtual ConnectivityStatus status() const = 0;
    bool isVerified() const { return status() == ConnectivityStatus::NetVerified; }
};

}  // namespace engine::services
