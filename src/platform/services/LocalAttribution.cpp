/*
 * Flattens attribution calls into JSON lines, each tagged with the name of its call, and passes
 * them to the shared log_.
 */
#include "platform/services/LocalAttribution.h"

namespace engine::services {

void LocalAttribution::Start(const AttributionConfig& config) {
    // Says whether a token was configured: an empty one gives false.
    log_.Append(
        {{"call", "Start"}, {"appTokenSet", !config.appToken.empty()}, {"environment", config.environment}});
}

void LocalAttribution::TrackEvent(const AttributionEvent& event) {
    // Made an object up front: a default value is null, so an event without parameters would be
    // written as null and not {}.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (auto& [key, value] : event.callbackParameters) parameters[key] = value;
    log_.Append({{"call", "TrackEvent"}, {"callbackParameters", parameters}});
}

void LocalAttribution::TrackAdRevenue(const AdRevenueRecord& r) {
    log_.Append({{"call", "TrackAdRevenue"},
                 {"source", r.source},
                 {"revenue", r.revenue},
                 {"currency", r.currency},
                 {"network", r.network},
                 {"adUnit", r.adUnit},
                 {"placement", r.placement}});
}

void LocalAttribution::SetMeasurementConsent(bool granted) {
    log_.Append({{"call", "SetMeasurementConsent"}, {"granted", granted}});
}

}  // namespace engine::services
