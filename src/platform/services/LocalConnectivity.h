#pragma once

#include "platform/services/ConnectivityVerifier.h"

namespace engine::services {

// A desktop run is online unless started offline: the local back end needs no network.
class LocalConnectivity final : public ConnectivityVerifier {
public:
    explicit LocalConnectivity(bool offline = false) : offline_(offline) {}
    ConnectivityStatus status() const override {
        return offline_ ? ConnectivityStatus::Offline : ConnectivityStatus::NetVerified;
    }

private:
    bool offline_;
};

}  // namespace engine::services
