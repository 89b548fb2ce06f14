/*
 * Set fills the table's one gap, the null for extra-wide screens, with its own ExtraWide value, so
 * the object is moved for every aspect class.
 */
#include "ui/AspectPositioningWorld.h"

#include "platform/engine/GameObject.h"

using Nilo::ExtensionMethods::AspectRatios;

engine::Vec3 AspectPositioningWorld::Set() {
    const AspectRatios aspect = Nilo::ExtensionMethods::GetMainCameraAspect();
    const engine::Vec3* at = For(aspect);
    transform().SetPosition(at ? *at : ExtraWide);
    return transform().position();
}

void AspectPositioningWorld::Awake() {
    if (_DoInstant) Set();
}

void AspectPositioningWorld::OnEnable() {
    if (_DoInstant) Set();
}
