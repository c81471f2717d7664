#include "FactUnitsProvider.h"

#include <atomic>

namespace {
std::atomic<FactUnitsProvider *> s_provider{nullptr};
}

FactUnitsProvider::~FactUnitsProvider()
{
    uninstall(this);
}

FactUnitsProvider *FactUnitsProvider::installed()
{
    return s_provider.load(std::memory_order_acquire);
}

void FactUnitsProvider::install(FactUnitsProvider *provider)
{
    s_provider.store(provider, std::memory_order_release);
}

void FactUnitsProvider::uninstall(FactUnitsProvider *provider)
{
    FactUnitsProvider *expected = provider;
    (void) s_provider.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}
