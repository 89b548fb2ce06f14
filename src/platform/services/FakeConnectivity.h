#pragma once

#include "platform/services/ConnectivityVerifier.h"

namespace engine::services {

// The verifier for tests: reports whatever the test sets (verified by default).
class FakeConnectivity final : public ConnectivityVerifier {
public:
    ConnectivityStatus current = ConnectivityStatus::NetVerified;
    ConnectivityStatus status() const override { return current; }
};

}  // namespace engine::services
