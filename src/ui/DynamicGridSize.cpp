/*
 * Works out how many rows or columns fit the rect and sets that as the grid's constraint. Awake
 * finds the components and subscribes to size changes, Start does the first fit, and each later
 * size change fits again.
 */
#include "ui/DynamicGridSize.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"

using namespace engine;
using FitMode = ContentSizeFitter::FitMode;

void DynamicGridSize::Awake() {
    grid = GetComponent<GridLayoutGroup>();
    fitter = GetComponent<ContentSizeFitter>();
    if (auto* rect = RectTransform::Of(gameObject()))
        sizeSubscription_ = rect->sizeChanged().Subscribe([this] {
            // Size changes that come before Start are skipped; Start does its own Refit.
            if (initialized) Refit();
        });
}

void DynamicGridSize::Start() {
    initialized = true;
    Refit();
}

void DynamicGridSize::Refit() {
    auto* rect = RectTransform::Of(gameObject());
    if (!grid || !fitter || !rect) return;
    GridLayoutGroup::Constraint constraint;
    float available, step;
    int minimum;
    // A grid that takes its preferred width grows sideways, so its height decides the number of
    // rows. The next branch is the mirror case; other fit modes leave the grid untouched.
    if (fitter->verticalFit() == FitMode::Unconstrained &&
        fitter->horizontalFit() == FitMode::PreferredSize) {
        constraint = GridLayoutGroup::Constraint::FixedRowCount;
        available = rect->rect().height;
        step = grid->cellSize().y + grid->spacing().y;
        minimum = _MinimumRows;
    } else if (fitter->verticalFit() == FitMode::PreferredSize &&
               fitter->horizontalFit() == FitMode::Unconstrained) {
        constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        available = rect->rect().width;
        step = grid->cellSize().x + grid->spacing().x;
        minimum = _MinimumColumns;
    } else {
        return;
    }
    if (step <= 0) return;  // cells of no size: there is no count to find
    // The fraction is dropped: 350 available with cells of 90 and spacing 10 gives 3.
    int count = static_cast<int>(available / step);
    // A negative minimum, the default, sets no lower limit, yet the count passed on is still at
    // least 1.
    if (minimum >= 0 && count < minimum) count = minimum;
    grid->SetConstraint(constraint);
    grid->SetConstraintCount(count < 1 ? 1 : count);
}
