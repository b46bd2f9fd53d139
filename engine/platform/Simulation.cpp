/*
 * Keeps the one process-wide record of simulated answers and resets it with the libraries'
 * remembered state.
 */
#include "engine/platform/Simulation.h"

namespace engine::platform {

Simulation& Simulation::Current() {
    static Simulation current;
    return current;
}

void Simulation::Reset() {
    Current() = Simulation{};
    detail::ForgetAdmobState();
    detail::ForgetConsentState();
}

}  // namespace engine::platform
