#include "platform/ads/ad_network.h"

namespace rb {

namespace {
EmptyAdNetwork g_empty;
AdNetwork* g_current = nullptr;
}  // namespace

AdNetwork& AdNetwork::Current() { return g_current ? *g_current : g_empty; }
void AdNetwork::Use(AdNetwork* network) { g_current = network; }

}  // namespace rb
