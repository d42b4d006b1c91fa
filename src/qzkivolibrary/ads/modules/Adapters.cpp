/*
 * Gathers the networks that ship with the library into one list: three dummies for debugging,
 * written out here, followed by those from pluginAdapters. Each entry carries a create function,
 * so listing a network constructs nothing; the network object comes into being when that function
 * is called with a context.
 */
#include "qzkivolibrary/ads/modules/Adapters.hpp"

#include <memory>
#include <utility>

#include "qzkivolibrary/ads/modules/PluginNetworks.hpp"
#include "qzkivolibrary/ads/modules/QZDummyBanner.hpp"
#include "qzkivolibrary/ads/modules/QZDummyIncentivizedInterstitial.hpp"
#include "qzkivolibrary/ads/modules/QZDummyInterstitial.hpp"

namespace qz {
namespace {

template <class Network>
std::shared_ptr<AdNetwork> create(const AdsContext& context) {
    return std::make_shared<Network>(context);
}

}  // namespace

std::vector<AdAdapter> libraryAdapters() {
    std::vector<AdAdapter> adapters{
        {.name = "dummyBanner", .types = {AdType::Banner}, .create = create<QZDummyBanner>},
        {.name = "dummyInterstitial", .types = {AdType::Interstitial}, .create = create<QZDummyInterstitial>},
        {.name = "dummyIncentivizedInterstitial",
         .types = {AdType::IncentivizedInterstitial},
         .create = create<QZDummyIncentivizedInterstitial>,
         .instancePerName = true},
    };
    for (AdAdapter& adapter : pluginAdapters()) adapters.push_back(std::move(adapter));
    return adapters;
}

}  // namespace qz
