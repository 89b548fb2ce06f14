#pragma once

#include "app/ExtensionMethods.h"

// An authored value per aspect class, for the components that place or size things by the
// screen's shape. Extra-wide screens have no entry here: a component that knows one adds it.
template <class T>
struct AspectTable {
    T Sixteen9{}, Four3{}, Thirtyseven18{}, Thirtyseven18SafeArea{}, Five3{}, FortyOne59{}, Foldable{},
        OnePointSix{}, TwentyOne9{};

    // The entry of the class; null for ExtraWide.
    const T* For(Nilo::ExtensionMethods::AspectRatios aspect) const {
        using Nilo::ExtensionMethods::AspectRatios;
        switch (aspect) {
            case AspectRatios::Sixteen9:
                return &Sixteen9;
            case AspectRatios::Four3:
                return &Four3;
            case AspectRatios::Thirtyseven18:
                return &Thirtyseven18;
            case AspectRatios::Thirtyseven18SafeAreas:
                return &Thirtyseven18SafeArea;
            case AspectRatios::Five3:
                return &Five3;
            case AspectRatios::FortyOneFiftyNine:
                return &FortyOne59;
            case AspectRatios::Foldable:
                return &Foldable;
            case AspectRatios::OnePointSix:
                return &OnePointSix;
            case AspectRatios::TwentyOneNine:
                return &TwentyOne9;
            case AspectRatios::ExtraWide:
                return nullptr;
        }
        return nullptr;
    }
};
