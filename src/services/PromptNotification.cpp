/*
 * Logs the same event for either answer; the two methods differ only in the status they send, and
 * neither asks for the permission or stores the answer.
 */
#include "services/PromptNotification.h"

#include "services/Analytics.h"

namespace Nilo {

void PromptNotification::Accepted() {
    Services::Analytics::Analytics::LogEventWithParams("prompt_for_notifications",
                                                       {{"status", "enabled"}, {"source", "onboarding"}});
}

void PromptNotification::Rejected() {
    Services::Analytics::Analytics::LogEventWithParams("prompt_for_notifications",
                                                       {{"status", "disabled"}, {"source", "onboarding"}});
}

}  // namespace Nilo
