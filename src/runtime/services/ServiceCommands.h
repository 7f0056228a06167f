#pragma once

namespace rt::harness {
class Harness;
}

namespace rt::services {

class Services;

// Adds the script commands that drive the simulated services, and the "services" section
// of the state dump. Each command posts its event and runs one frame, so the event has
// been handled when the next line runs. Without simulated services they fail.
//   ad EVENT [FAMILY] [TEXT]   ready, unavailable, granted, dismissed, failed, interstitial,
//                              more-games, currency; FAMILY success|helper|neutral, by
//                              default the family last shown (ready needs one); TEXT: the filter
//   billing EVENT [PRODUCT]    success, failure, consumed, consume-failed, unsupported;
//                              also `billing auto-consume on|off`
//   share EVENT [TEXT]         finished, cancelled, failed, logged-in, logged-out,
//                              login-cancelled, login-failed, permissions-updated, permissions-failed
// `services` must outlive the harness's use of the commands.
void installHarnessCommands(harness::Harness& harness, Services& services);

}  // namespace rt::services
