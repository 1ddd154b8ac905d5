// SPDX-License-Identifier: Apache-2.0
#include "documents/Measures.h"

namespace mixtal::documents {

namespace {

// Shown density per pound per cubic foot.
double DensityFactor(VolumeUnit unit) {
    // A density of 50 lb/ft³ shows as 50 / 7.4805 ≈ 6.68 lb/gal, or as 50 × 16.018 ≈ 801 kg/m³.
    switch (unit) {
        case VolumeUnit::CubicFoot:
            return 1;
        case VolumeUnit::Gallon:
            return 1 / kGallonsPerCubicFoot;
        case VolumeUnit::CubicMetre:
            return kKilogramsPerCubicMetrePerPoundPerCubicFoot;
    }
    // Only a value outside the three enumerators gets here; it is treated like cubic feet.
    return 1;
}

}  // namespace

double Measures::DensityShown(double poundsPerCubicFoot, VolumeUnit unit) const {
    return poundsPerCubicFoot * DensityFactor(unit);
}

double Measures::DensityInPoundsPerCubicFoot(double shown, VolumeUnit unit) const {
    // This divides by the same factor that DensityShown multiplies by, so a density converts back
    // exactly.
    return shown / DensityFactor(unit);
}

VolumeUnit Measures::BlenderVolumeUnit(bool dry) const {
    // Metric takes precedence over dry.
    if (metric_) {
        return VolumeUnit::CubicMetre;
    }
    return dry ? VolumeUnit::CubicFoot : VolumeUnit::Gallon;
}

}  // namespace mixtal::documents
