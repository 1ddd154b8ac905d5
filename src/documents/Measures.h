// SPDX-License-Identifier: Apache-2.0
#pragma once
// The units a blend is shown in. The model always holds United States units: costs per pound,
// amounts per short ton of product (grade mode) or hundreds of pounds per acre (per-acre mode).
// With the Metric switch on, every figure the user sees or prints is converted: kilograms per
// tonne of blend, kilograms per hectare, money per tonne and per hectare, batches in kilograms
// and cubic metres. Figures the user types in metric units are converted back the same way.

#include <string>

namespace mixtal::documents {

inline constexpr double kKilogramsPerPound = 0.45359237;
inline constexpr double kHectaresPerAcre = 0.40468564224;
inline constexpr double kPoundsPerShortTon = 2000;
inline constexpr double kKilogramsPerTonne = 1000;
inline constexpr double kPoundsPerTonne = kKilogramsPerTonne / kKilogramsPerPound;
inline constexpr double kCubicFeetPerCubicMetre = 1 / 0.028316846592;
inline constexpr double kGallonsPerCubicFoot = 7.480519480519481;
inline constexpr double kKilogramsPerHectarePerPoundPerAcre = kKilogramsPerPound / kHectaresPerAcre;
inline constexpr double kKilogramsPerCubicMetrePerPoundPerCubicFoot =
    kKilogramsPerPound * kCubicFeetPerCubicMetre;

// The volume a blender is measured in: cubic feet for dry blends and gallons for fluids in US
// units, cubic metres in metric units (the batching panel's "Max CF.", "Max Gal", "Max CM.").
enum class VolumeUnit { CubicFoot, Gallon, CubicMetre };

class Measures {
  public:
    explicit Measures(bool metric = false) : metric_(metric) {}

    bool Metric() const { return metric_; }

    // Weight of one ton (tonne) of blend in the mix unit: 2000 pounds or 1000 kilograms.
    double BlendUnitWeight() const { return metric_ ? kKilogramsPerTonne : kPoundsPerShortTon; }
    // The weight unit of the mix sheet: "Lbs" or "Kgm".
    std::string WeightUnitText() const { return metric_ ? "Kgm" : "Lbs"; }

    // Pounds per acre as shown: kilograms per hectare when metric.
    double RateShown(double poundsPerAcre) const {
        return metric_ ? poundsPerAcre * kKilogramsPerHectarePerPoundPerAcre : poundsPerAcre;
    }
    // Money per short ton as shown: per tonne when metric.
    double PerTonShown(double perShortTon) const {
        return metric_ ? perShortTon * kPoundsPerTonne / kPoundsPerShortTon : perShortTon;
    }
    // Money per acre as shown: per hectare when metric.
    double PerAreaShown(double perAcre) const {
        return metric_ ? perAcre / kHectaresPerAcre : perAcre;
    }
    // "ton" / "tonne", as in "per ton".
    std::string TonWord() const { return metric_ ? "tonne" : "ton"; }

    // A bulk density in pounds per cubic foot as shown for the volume unit: pounds per gallon,
    // or kilograms per cubic metre when metric.
    double DensityShown(double poundsPerCubicFoot, VolumeUnit unit) const;
    // A density typed for the volume unit, in pounds per cubic foot.
    double DensityInPoundsPerCubicFoot(double shown, VolumeUnit unit) const;
    // The volume unit of the batching panel: cubic metres when metric, else gallons for a fluid
    // and cubic feet for a dry blend.
    VolumeUnit BlenderVolumeUnit(bool dry) const;

  private:
    bool metric_ = false;
};

}  // namespace mixtal::documents
