/*
 * Holds the installed network as a plain pointer without owning it, so it must stay alive until
 * Use installs another one or null.
 */
#include "platform/ads/ad_network.h"

namespace rb {

namespace {
EmptyAdNetwork g_empty;
AdNetwork* g_current = nullptr;
std::string g_applicationKey;
}  // namespace

AdNetwork& AdNetwork::Current() {
    return g_current ? *g_current : g_empty;
}
void AdNetwork::Use(AdNetwork* network) {
    g_current = network;
}

const std::string& AdNetwork::ApplicationKey() {
    return g_applicationKey;
}
void AdNetwork::SetApplicationKey(std::string key) {
    g_applicationKey = std::move(key);
}

}  // namespace rb
