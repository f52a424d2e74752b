/*
 * Fills three static hooks so that the managers can create networks and a suite without naming the
 * concrete types; GameScene::Build runs this ahead of the first Instance() calls.
 */
#include "concrete_services.h"

#include <memory>
#include <utility>

#include "platform/ads/ad_networks.h"
#include "platform/cloud/cloud_suite.h"
#include "platform/modules/shared_module.h"
#include "services/ads_manager.h"
#include "services/services_manager.h"

namespace pinwood {

void ConcreteServices::Choose() {
    AdsManager::makeNetworks = &platform::AdNetworks::Simulated;
    ServicesManager::makeSuite = [](const platform::CloudOptions& options,
                                    std::filesystem::path analyticsFile, platform::MainThreadPost post) {
        // The path and the callback arrive by value and are moved on.
        return std::make_unique<platform::CloudSuite>(options, std::move(analyticsFile), std::move(post));
    };
    platform::SharedModule::locate = &platform::SharedModule::BesideBinary;
}

}  // namespace pinwood
